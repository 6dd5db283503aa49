/*
 * Draws a control as a raised square with a bitmap in the middle, either in a child window of its
 * own or straight onto a canvas it is given. The window's paint message and outside callers share
 * the same static Paint, so both look alike. The window is created without the visible style, so
 * it stays hidden until something shows it.
 */
#include "automation/active_x_view.h"

#include "platform/module.h"

#include <cmath>

namespace tovex
{
namespace
{

constexpr const wchar_t* WindowClass = L"TovexActiveXView";

void DrawPicture(HDC canvas, const RECT& bounds)
{
    const Owned<HBITMAP, DeleteObject> picture(LoadBitmapW(ThisModule(), L"TOVEX"));
    BITMAP size{};
    if (!picture || !GetObjectW(picture.get(), sizeof size, &size))
        return;
    // Declared after the picture and so destroyed before it: a bitmap cannot be deleted while a
    // device context has it selected.
    const Owned<HDC, DeleteDC> source(CreateCompatibleDC(canvas));
    SelectObject(source.get(), picture.get());
    // Centres the picture. In a 40-pixel square Paint passes bounds from 1 to 39, so a picture 32
    // wide starts at (1 + 39 - 32) / 2 = 4.
    BitBlt(canvas, std::lrint((bounds.left + bounds.right - size.bmWidth) / 2.0),
           std::lrint((bounds.top + bounds.bottom - size.bmHeight) / 2.0), size.bmWidth, size.bmHeight, source.get(), 0,
           0, SRCCOPY);
}

LRESULT CALLBACK HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_PAINT:
    {
        PAINTSTRUCT paint;
        RECT client;
        GetClientRect(window, &client);
        // BeginPaint also marks the area as painted; without it Windows would keep sending this
        // message.
        TActiveXView::Paint(BeginPaint(window, &paint), client);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_WINDOWPOSCHANGED:
        // The frame and the centred picture depend on the size, so the whole window is redrawn.
        // The message still goes on to DefWindowProcW, which derives the size and move messages
        // from it.
        InvalidateRect(window, nullptr, FALSE);
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

TActiveXView::TActiveXView(HWND parent, const RECT& bounds)
{
    // Every registration after the first fails, harmlessly.
    const WNDCLASSW windowClass{.lpfnWndProc = HandleMessage,
                                .hInstance = ThisModule(),
                                .hCursor = LoadCursorW(nullptr, IDC_ARROW),
                                .lpszClassName = WindowClass};
    RegisterClassW(&windowClass);

    FWindow.reset(CreateWindowExW(0, WindowClass, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, Side, Side, parent, nullptr,
                                  ThisModule(), nullptr));
    if (!FWindow)
        RaiseLastOSError();
    Move(bounds);
}

void TActiveXView::Move(const RECT& bounds)
{
    MoveWindow(Window(), bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, TRUE);
}

void TActiveXView::Paint(HDC canvas, RECT bounds)
{
    // Three fills, each covering most of the last, leave one-pixel edges: shadow at the right and
    // bottom, highlight at the left and top. FillRect leaves out the right and bottom borders of
    // its rectangle, so shrinking them by one uncovers exactly one line.
    FillRect(canvas, &bounds, GetSysColorBrush(COLOR_BTNSHADOW));
    --bounds.right;
    --bounds.bottom;
    FillRect(canvas, &bounds, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
    ++bounds.left;
    ++bounds.top;
    FillRect(canvas, &bounds, GetSysColorBrush(COLOR_BTNFACE));
    DrawPicture(canvas, bounds);
}

} // namespace tovex
