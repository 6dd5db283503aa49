/*
 * Runs a PortDriver over a TTCPSocketPort; OpenPort leaves an open port alone and otherwise resets
 * the protocol before the base class opens the connection.
 */
#include "devicelink/tcp_socket_driver.h"

#include "devicelink/tcp_socket_port.h"
#include "foundation/log_file.h"

namespace tovex
{

TTCPSocketDriver::TTCPSocketDriver(TConnectionParams& params)
    : PortDriver(std::make_unique<TTCPSocketPort>(params), params), FParams(params)
{
}

void TTCPSocketDriver::OpenPort()
{
    GlobalLogger().Debug(L"TTCPSocketDriver.OpenPort %s:%d %d", FParams.GetHost(), FParams.TCPPort, FParams.Timeout);
    if (GetPortOpened())
        return;
    Protocol().Reset();
    PortDriver::OpenPort();
}

} // namespace tovex
