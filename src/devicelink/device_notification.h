// Hears of the removal of devices, such as a USB serial adapter that is pulled out.
#pragma once

struct HWND__;

namespace tovex
{

// Notices arrive while the creating thread dispatches window messages. They only leave a mark, which the owner picks
// up when it suits, so the owner may be used and destroyed on any thread.
class TDeviceNotification
{
public:
    TDeviceNotification();
    TDeviceNotification(const TDeviceNotification&) = delete;
    TDeviceNotification& operator=(const TDeviceNotification&) = delete;
    ~TDeviceNotification();

    // Asks for notices about the open device. A refusal is only logged.
    void Install(void* device);
    void Uninstall();

    // Whether any device has been removed since Install.
    bool DeviceRemoved() const;

private:
    HWND__* FWnd;
    void* FNotification = nullptr;
};

} // namespace tovex
