// The transport to a device on a PPP link, which the PPP service offers as a local TCP port.
#pragma once

#include "devicelink/port_driver.h"

namespace tovex
{

class TPPPDriver final : public PortDriver
{
public:
    // Overwrites the address and TLSMode of the settings, and at every connection TCPPort, with the service's port
    // for ComNumber.
    explicit TPPPDriver(TConnectionParams& params);

    void OpenPort() override;

private:
    const TConnectionParams& FParams;
};

} // namespace tovex
