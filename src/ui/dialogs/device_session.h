// The device held for one action of a service page: connected through the server with the port locked, and released
// again in every case.
#pragma once

#include "typelib/driver_client.h"

namespace tovex::ui
{

class DeviceSession
{
public:
    // ServerConnect, LockPort and Connect2; the first that fails raises its driver error, the device released.
    explicit DeviceSession(const DriverClient& driver);
    DeviceSession(const DeviceSession&) = delete;
    DeviceSession& operator=(const DeviceSession&) = delete;
    // Disconnect and UnlockPort.
    ~DeviceSession();

private:
    void Release() noexcept;

    const DriverClient& FDriver;
};

} // namespace tovex::ui
