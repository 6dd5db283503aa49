#include "ui/dialogs/device_session.h"

#include "typelib/driver.h"

namespace tovex::ui
{

DeviceSession::DeviceSession(const DriverClient& driver) : FDriver(driver)
{
    try
    {
        DrvCheck(FDriver, FDriver.ServerConnect());
        DrvCheck(FDriver, FDriver.LockPort());
        DrvCheck(FDriver, FDriver.Connect2());
    }
    catch (...)
    {
        Release();
        throw;
    }
}

DeviceSession::~DeviceSession()
{
    Release();
}

void DeviceSession::Release() noexcept
{
    // The action's own error is the one to show; a failure to let go adds nothing to it.
    try
    {
        FDriver.Disconnect();
        FDriver.UnlockPort();
    }
    catch (...)
    {
    }
}

} // namespace tovex::ui
