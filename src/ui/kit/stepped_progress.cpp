#include "ui/kit/stepped_progress.h"

#include "foundation/translation.h"

#include <commctrl.h>

namespace tovex::ui
{
namespace
{

// A fixed frame with a caption and no title-bar buttons.
constexpr DWORD FixedStyle = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN | DS_MODALFRAME;

} // namespace

SteppedProgress::SteppedProgress() : Dialog(L"Прогресс операции", 360, 96)
{
    SetWindowLongPtrW(Handle(), GWL_STYLE, FixedStyle);
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    FText = AddControl(WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, {12, 12, 348, 30}, AnchorLeft | AnchorTop);
    FBar = AddControl(PROGRESS_CLASSW, L"", PBS_SMOOTH, {12, 34, 348, 52}, AnchorLeft | AnchorTop);
    SendMessageW(FBar, PBM_SETSTEP, 1, 0);
    AddControl(WC_BUTTONW, GetRes(L"Отмена"), BS_DEFPUSHBUTTON | WS_TABSTOP, {264, 62, 348, 86}, AnchorLeft | AnchorTop,
               IDCANCEL);
}

SteppedProgress::~SteppedProgress()
{
    if (FRunning)
        Stop();
}

void SteppedProgress::Start(std::wstring_view text, int maximum, HWND owner)
{
    FStopFlag = false;
    SendMessageW(FBar, PBM_SETRANGE32, 0, maximum);
    SendMessageW(FBar, PBM_SETPOS, 0, 0);
    SetText(FText, GetRes(text));
    if (!FRunning)
    {
        FRunning = true;
        FActiveWindow = GetActiveWindow();
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM context) {
                auto& self = *reinterpret_cast<SteppedProgress*>(context);
                if (window != self.Handle() && IsWindowVisible(window) && IsWindowEnabled(window))
                {
                    EnableWindow(window, FALSE);
                    self.FDisabled.push_back(window);
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(this));
        const HWND parent = owner != nullptr && IsWindow(owner) ? owner : FActiveWindow;
        SetWindowLongPtrW(Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(parent));
        ShowWindow(Handle(), SW_SHOW);
        SetActiveWindow(Handle());
    }
    UpdateWindow(Handle());
}

void SteppedProgress::Step()
{
    SendMessageW(FBar, PBM_STEPIT, 0, 0);
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    {
        if (message.message == WM_QUIT)
        {
            // The host's own loop ends on it, once the work is done.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (!IsDialogMessageW(Handle(), &message))
        {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

void SteppedProgress::Stop()
{
    FRunning = false;
    if (FActiveWindow != nullptr && !IsWindow(FActiveWindow))
        FActiveWindow = nullptr;
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    for (const HWND window : FDisabled)
        if (IsWindow(window))
            EnableWindow(window, TRUE);
    FDisabled.clear();
    if (FActiveWindow != nullptr)
        SetActiveWindow(FActiveWindow);
    FActiveWindow = nullptr;
}

int SteppedProgress::Position() const
{
    return static_cast<int>(SendMessageW(FBar, PBM_GETPOS, 0, 0));
}

} // namespace tovex::ui
