/*
 * Serves a simulator on a loopback port, with one thread accepting callers and another for each
 * connection. A connection feeds the bytes it receives to its own Link and sends back the bursts
 * of the Reaction, each after its delay, until either side ends it. FMutex guards the stop flag,
 * the count and the connection list. Shutdown goes in a fixed order: stop accepting, break the
 * open connections, join their threads, then release Winsock. The simulator is held by reference
 * and must outlive the server.
 */
#include "support/simulator/tcp_server.h"

#include <system_error>

#include <winsock2.h>

namespace tovex::sim
{
namespace
{

sockaddr_in Loopback(std::uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

SOCKET NewSocket()
{
    return WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
}

SOCKET Listen(std::uint16_t port)
{
    // Each successful startup needs its own cleanup. The destructor does it for a server that was
    // built; on failure it happens below, since a constructor that throws gets no destructor call.
    WSADATA version;
    WSAStartup(MAKEWORD(2, 2), &version);
    const SOCKET listener = NewSocket();
    const sockaddr_in address = Loopback(port);
    if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        listen(listener, SOMAXCONN) == 0)
        return listener;
    // Read first, because the cleanup calls can overwrite the last error.
    const int error = WSAGetLastError();
    closesocket(listener);
    WSACleanup();
    throw std::system_error(error, std::system_category(), "The simulator cannot listen on its port");
}

std::uint16_t PortOf(SOCKET listener)
{
    sockaddr_in address{};
    int size = sizeof address;
    // With port 0 the system picks the port at bind, and only the socket can tell which one it
    // was.
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

} // namespace

// FAcceptor is the last member declared, so its thread starts only once the mutex, flag and list
// that Accept uses exist.
TcpServer::TcpServer(Simulator& simulator, Protocol protocol, std::uint16_t port)
    : FSimulator(simulator), FProtocol(protocol), FListener(Listen(port)), FPort(PortOf(FListener)),
      FAcceptor([this] { Accept(); })
{
}

TcpServer::~TcpServer()
{
    {
        const std::scoped_lock lock(FMutex);
        FStopping = true;
    }
    FStopRequested.notify_all();

    // One last caller gets the accepting thread out of its wait.
    const SOCKET caller = NewSocket();
    const sockaddr_in address = Loopback(FPort);
    connect(caller, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // Joined before the connections are dropped, so that no new one can join the list afterwards.
    FAcceptor.join();
    closesocket(caller);
    closesocket(FListener);

    DropConnections();
    // Destroying the list joins the threads. FMutex must not be held here, because Serve takes it
    // on its way out.
    FConnections.clear();
    WSACleanup();
}

int TcpServer::ConnectionCount() const
{
    const std::scoped_lock lock(FMutex);
    return FConnectionCount;
}

void TcpServer::DropConnections()
{
    const std::scoped_lock lock(FMutex);
    for (const Connection& connection : FConnections)
    {
        if (!connection.IsOpen)
            continue;
        shutdown(connection.Handle, SD_BOTH);
        CancelIoEx(reinterpret_cast<HANDLE>(connection.Handle), nullptr);
    }
}

void TcpServer::Accept()
{
    for (;;)
    {
        const SOCKET socket = accept(FListener, nullptr, nullptr);
        const std::scoped_lock lock(FMutex);
        if (FStopping)
        {
            closesocket(socket);
            return;
        }
        if (socket == INVALID_SOCKET)
            continue;
        ++FConnectionCount;
        // Destroying a closed entry joins its thread with FMutex held. That cannot deadlock: Serve
        // clears IsOpen under this mutex and needs no further lock after releasing it.
        FConnections.remove_if([](const Connection& connection) { return !connection.IsOpen; });
        // A std::list never moves its elements, so the reference given to the thread survives the
        // adding and removing of others.
        Connection& connection = FConnections.emplace_back(socket);
        connection.Thread = std::jthread([this, &connection] { Serve(connection); });
    }
}

void TcpServer::Serve(Connection& connection)
{
    const SOCKET socket = connection.Handle;
    const BOOL on = TRUE;
    // Sends small bursts at once instead of letting TCP gather them, which would blur the delays
    // between them.
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);

    Link link(FSimulator, FProtocol);
    std::uint8_t buffer[4096];
    for (;;)
    {
        const int size = recv(socket, reinterpret_cast<char*>(buffer), sizeof buffer, 0);
        if (size <= 0 || !Transmit(socket, link.Receive(OctetView(buffer, size))))
            break;
    }

    // Clearing the flag and closing the handle under one lock keeps DropConnections from touching
    // a handle that is already closed.
    const std::scoped_lock lock(FMutex);
    connection.IsOpen = false;
    shutdown(socket, SD_BOTH);
    closesocket(socket);
}

// Whether the connection goes on.
bool TcpServer::Transmit(Socket socket, const Reaction& reaction)
{
    for (const auto& [delay, data] : reaction.Bursts)
    {
        if (delay.count() > 0)
        {
            std::unique_lock lock(FMutex);
            // Stopping the server cuts a delay short. DropConnections does not: the delay runs out
            // and the send after it fails.
            if (FStopRequested.wait_for(lock, delay, [this] { return FStopping; }))
                return false;
        }
        if (send(socket, reinterpret_cast<const char*>(data.data()), static_cast<int>(data.size()), 0) < 0)
            return false;
    }
    return !reaction.HangUp;
}

} // namespace tovex::sim
