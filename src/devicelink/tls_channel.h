// The client's side of TLS 1.0 to 1.2 on a TCP connection to a device.
#pragma once

#include "platform/socket.h"

struct ssl_st;

namespace tovex
{

class TlsChannel
{
public:
    // Shakes hands. The peer's certificate must be issued for the host, under a root that Windows trusts.
    TlsChannel(TcpSocket& socket, const std::wstring& host, int timeout);

    // Like those of TcpSocket.
    void Write(ByteView data);
    Bytes ReadSome(int timeout);

private:
    bool Pump(int result, int timeout);
    void Flush();

    TcpSocket& FSocket;
    std::unique_ptr<ssl_st, void (*)(ssl_st*)> FSession;
};

} // namespace tovex
