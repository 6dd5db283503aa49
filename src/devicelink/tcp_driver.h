// The transport to a remote driver server over a TCP connection. docs/remote_server.md gives the wire format.
#pragma once

#include "devicelink/remote_driver.h"
#include "platform/socket.h"

namespace tovex
{

class TTCPDriver final : public TRemoteDriver
{
public:
    explicit TTCPDriver(const TConnectionParams& params) : TRemoteDriver(params, L"TTCPDriver") {}

    std::wstring GetPortName() override;

private:
    void Acquire() override;
    void Release() override;
    // Also notices that the server has hung up.
    bool Connected() override;
    Variant Invoke(ServerCall& call) override;

    Variant Exchange(Byte operation, ServerCall& call);

    std::optional<TcpSocket> FSocket;
};

} // namespace tovex
