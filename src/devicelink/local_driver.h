// The transport to a device on a serial port of this computer.
#pragma once

#include "devicelink/com_port.h"
#include "devicelink/device_ports.h"
#include "devicelink/port_driver.h"

namespace tovex
{

class TLocalDriver final : public PortDriver
{
public:
    explicit TLocalDriver(TConnectionParams& params) : PortDriver(std::make_unique<TComPort>(params), params) {}

    std::wstring GetPortNames() override { return TDevicePorts::GetSystemPortNames(); }
};

} // namespace tovex
