#include "devicelink/device_notification.h"

#include "foundation/logger.h"
#include "platform/module.h"

#include <dbt.h>

namespace tovex
{
namespace
{

constexpr TLogger Logger(L"TDeviceNotification");

// The mark is kept in the window, so the procedure never touches an object that another thread may be destroying.
void SetRemovalMark(HWND window, bool removed)
{
    SetWindowLongPtrW(window, GWLP_USERDATA, removed);
}

LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM event, LPARAM details)
{
    if (message != WM_DEVICECHANGE)
        return DefWindowProcW(window, message, event, details);
    Logger.Debug(L"DEVICECHANGE: %.4x", event);
    if (event == DBT_DEVICEREMOVECOMPLETE)
        SetRemovalMark(window, true);
    return TRUE;
}

// A top-level window, since the system's broadcasts pass message-only windows by.
HWND CreateHiddenWindow()
{
    static const WNDCLASSW windowClass{
        .lpfnWndProc = WndProc, .hInstance = ThisModule(), .lpszClassName = L"TovexDeviceNotification"};
    [[maybe_unused]] static const ATOM registered = RegisterClassW(&windowClass);
    return CreateWindowExW(WS_EX_TOOLWINDOW, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           windowClass.hInstance, nullptr);
}

} // namespace

TDeviceNotification::TDeviceNotification() : FWnd(CreateHiddenWindow()) {}

TDeviceNotification::~TDeviceNotification()
{
    Uninstall();
    // Only its own thread can destroy a window.
    if (FWnd && !DestroyWindow(FWnd))
        PostMessageW(FWnd, WM_CLOSE, 0, 0);
}

void TDeviceNotification::Install(void* device)
{
    SetRemovalMark(FWnd, false);
    DEV_BROADCAST_HANDLE filter{
        .dbch_size = sizeof filter, .dbch_devicetype = DBT_DEVTYP_HANDLE, .dbch_handle = device};
    FNotification = RegisterDeviceNotificationW(FWnd, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
    if (!FNotification)
    {
        const DWORD error = GetLastError();
        Logger.Error(L"Device Notification not assigned: %d, %s", error, SysErrorMessage(error));
    }
}

void TDeviceNotification::Uninstall()
{
    if (FNotification)
        UnregisterDeviceNotification(std::exchange(FNotification, nullptr));
}

bool TDeviceNotification::DeviceRemoved() const
{
    return GetWindowLongPtrW(FWnd, GWLP_USERDATA) != 0;
}

} // namespace tovex
