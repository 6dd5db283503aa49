// A loopback TCP server whose behaviour the test writes.
#pragma once

#include "platform/socket.h"
#include "support/checks.h"

#include <atomic>
#include <functional>
#include <thread>

namespace tovex::test
{

class TcpServer
{
public:
    // Serves one connection, which ends when it returns or raises. Its reads should heed the stop token.
    using Handler = std::function<void(TcpSocket& client, const std::stop_token& stop)>;

    // Connections are served one after another, on the server's own thread. Port 0 takes a free one.
    explicit TcpServer(Handler handler, IpVersion version = IpVersion::V4, int port = 0);

    int Port() const { return FListener.Port(); }
    int ConnectionCount() const { return FConnectionCount; }

private:
    void Serve(const Handler& handler, const std::stop_token& stop);

    TcpListener FListener;
    std::atomic<int> FConnectionCount = 0;
    std::jthread FThread;
};

// A handler that says nothing until the client hangs up.
void StaySilent(TcpSocket& client, const std::stop_token& stop);

// A loopback port on which nobody listens.
int UnusedTcpPort();

} // namespace tovex::test
