#include "ui/kit/dialog.h"

#include "foundation/translation.h"
#include "platform/exception.h"
#include "platform/module.h"
#include "ui/kit/visual_styles.h"

namespace tovex::ui
{
namespace
{

constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
constexpr DWORD DialogExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

} // namespace

Dialog::Dialog(std::wstring_view caption, int clientWidth, int clientHeight)
{
    const VisualStyles styles;
    RECT bounds{0, 0, Scale(clientWidth), Scale(clientHeight)};
    AdjustWindowRectEx(&bounds, DialogStyle, FALSE, DialogExStyle);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int left = work.left + (work.right - work.left - width) / 2;
    const int top = work.top + (work.bottom - work.top - height) / 2;
    CreateHandle(DialogExStyle, DialogStyle, GetRes(caption), nullptr, {left, top, left + width, top + height});
    KeepMinimumSize();
}

HWND Dialog::AddControl(const wchar_t* className, std::wstring_view text, DWORD style, RECT bounds, unsigned anchors,
                        int id)
{
    const VisualStyles styles;
    const std::wstring caption(text);
    const HWND control =
        CreateWindowExW(0, className, caption.c_str(), WS_CHILD | WS_VISIBLE | style, Scale(bounds.left),
                        Scale(bounds.top), Scale(bounds.right - bounds.left), Scale(bounds.bottom - bounds.top),
                        Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ThisModule(), nullptr);
    if (control == nullptr)
        throw EOSError(GetLastError());
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(MessageFont()), FALSE);
    FAnchors.Add(control, anchors);
    return control;
}

void Dialog::Grow(int width, int height)
{
    RECT bounds{};
    GetWindowRect(Handle(), &bounds);
    SetWindowPos(Handle(), nullptr, bounds.left - width / 2, bounds.top - height / 2,
                 bounds.right - bounds.left + width, bounds.bottom - bounds.top + height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    KeepMinimumSize();
}

void Dialog::KeepMinimumSize()
{
    RECT bounds{};
    GetWindowRect(Handle(), &bounds);
    FMinimum = {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

int Dialog::ShowModal(HWND owner)
{
    const VisualStyles styles;
    FClosed = false;
    FResult = IDCANCEL;
    if (owner != nullptr && IsWindow(owner))
    {
        SetWindowLongPtrW(Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
        EnableWindow(owner, FALSE);
    }
    else
        owner = nullptr;
    ShowWindow(Handle(), SW_SHOW);
    SetForegroundWindow(Handle());

    MSG message{};
    bool quit = false;
    while (!FClosed)
    {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1)
        {
            quit = got == 0;
            break;
        }
        if (!IsDialogMessageW(Handle(), &message))
        {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    if (owner != nullptr)
        EnableWindow(owner, TRUE);
    ShowWindow(Handle(), SW_HIDE);
    if (owner != nullptr)
        SetActiveWindow(owner);
    // A quit asked for meanwhile belongs to the host's own loop.
    if (quit)
        PostQuitMessage(static_cast<int>(message.wParam));
    return FResult;
}

void Dialog::Close(int result)
{
    FResult = result;
    FClosed = true;
    // Wakes the modal loop, which a message sent from another thread does not.
    PostMessageW(Handle(), WM_NULL, 0, 0);
}

LRESULT Dialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case DM_GETDEFID:
        return MAKELRESULT(IDOK, DC_HASDEFID);
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK)
            OnOK();
        else if (LOWORD(wParam) == IDCANCEL)
            OnCancel();
        else
            OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_CLOSE:
        OnCancel();
        return 0;
    case WM_SIZE:
        FAnchors.Resize(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_GETMINMAXINFO:
    {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        limits->ptMinTrackSize = {FMinimum.cx, FMinimum.cy};
        return 0;
    }
    default:
        return Window::HandleMessage(message, wParam, lParam);
    }
}

} // namespace tovex::ui
