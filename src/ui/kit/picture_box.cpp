#include "ui/kit/picture_box.h"

#include "platform/exception.h"
#include "platform/module.h"
#include "ui/kit/visual_styles.h"

namespace tovex::ui
{
namespace
{

// A picture of the device's graphics memory is at most 200 lines high; the frame takes the rest.
constexpr int BoxHeight = 206;
constexpr const wchar_t* ClassName = L"TovexPictureBox";

void Paint(HWND box)
{
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(box, &paint);
    RECT client{};
    GetClientRect(box, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    if (const auto bitmap = reinterpret_cast<HBITMAP>(GetWindowLongPtrW(box, GWLP_USERDATA)))
    {
        BITMAP size{};
        GetObjectW(bitmap, sizeof size, &size);
        const HDC memory = CreateCompatibleDC(dc);
        const HGDIOBJ old = SelectObject(memory, bitmap);
        // Centred; what does not fit is cut on both sides alike.
        BitBlt(dc, (client.right - size.bmWidth) / 2, (client.bottom - size.bmHeight) / 2, size.bmWidth, size.bmHeight,
               memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    EndPaint(box, &paint);
}

LRESULT CALLBACK Procedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT)
    {
        Paint(box);
        return 0;
    }
    return DefWindowProcW(box, message, wParam, lParam);
}

void RegisterClassOnce()
{
    static const ATOM atom = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = ThisModule();
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = ClassName;
        return RegisterClassExW(&windowClass);
    }();
    if (atom == 0)
        throw EOSError(GetLastError());
}

} // namespace

HWND MakePictureBox(HWND parent, POINT topLeft, int width, int id)
{
    RegisterClassOnce();
    const HWND box = CreateWindowExW(WS_EX_CLIENTEDGE, ClassName, L"", WS_CHILD | WS_VISIBLE, topLeft.x, topLeft.y,
                                     width, Scale(BoxHeight), parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                     ThisModule(), nullptr);
    if (box == nullptr)
        throw EOSError(GetLastError());
    return box;
}

void ShowPicture(HWND box, HBITMAP bitmap)
{
    SetWindowLongPtrW(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(bitmap));
    InvalidateRect(box, nullptr, TRUE);
}

} // namespace tovex::ui
