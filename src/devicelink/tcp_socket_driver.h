// The transport to a device that listens on a TCP port.
#pragma once

#include "devicelink/port_driver.h"

namespace tovex
{

class TTCPSocketDriver final : public PortDriver
{
public:
    explicit TTCPSocketDriver(TConnectionParams& params);

    void OpenPort() override;

private:
    const TConnectionParams& FParams;
};

} // namespace tovex
