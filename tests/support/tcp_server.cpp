#include "support/tcp_server.h"

namespace tovex::test
{

TcpServer::TcpServer(Handler handler, IpVersion version, int port)
    : FListener(version, port),
      FThread([this, handler = std::move(handler)](std::stop_token stop) { Serve(handler, stop); })
{
}

void TcpServer::Serve(const Handler& handler, const std::stop_token& stop)
{
    while (!stop.stop_requested())
    {
        try
        {
            if (std::optional<TcpSocket> client = FListener.Accept(stop))
            {
                ++FConnectionCount;
                handler(*client, stop);
            }
        }
        catch (const ESocketError&)
        {
            // The client has gone, or the test is over.
        }
    }
}

void StaySilent(TcpSocket& client, const std::stop_token& stop)
{
    while (true)
        client.ReadSome(NoTimeout, stop);
}

int UnusedTcpPort()
{
    return TcpListener().Port();
}

} // namespace tovex::test
