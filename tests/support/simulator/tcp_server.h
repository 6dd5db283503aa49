// Puts a simulator on a loopback TCP port.
#pragma once

#include "support/simulator/link.h"

#include <list>
#include <thread>

namespace tovex::sim
{

class TcpServer
{
public:
    // Port 0 takes any free one. Throws `std::system_error` when it cannot listen.
    explicit TcpServer(Simulator& simulator, Protocol protocol = Protocol::Any, std::uint16_t port = 0);
    ~TcpServer();

    std::uint16_t Port() const { return FPort; }
    // How many connections have been accepted so far.
    int ConnectionCount() const;
    // Ends the open connections and goes on listening.
    void DropConnections();

private:
    using Socket = std::uintptr_t;

    struct Connection
    {
        Socket Handle;
        bool IsOpen = true;
        std::jthread Thread = {};
    };

    void Accept();
    void Serve(Connection& connection);
    bool Transmit(Socket socket, const Reaction& reaction);

    Simulator& FSimulator;
    Protocol FProtocol;
    Socket FListener;
    std::uint16_t FPort;
    mutable std::mutex FMutex;
    std::condition_variable FStopRequested;
    bool FStopping = false;
    int FConnectionCount = 0;
    std::list<Connection> FConnections;
    std::jthread FAcceptor;
};

} // namespace tovex::sim
