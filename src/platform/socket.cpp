#include "platform/socket.h"

#include "platform/handle.h"
#include "platform/numbers.h"

#include <algorithm>
#include <array>
#include <utility>
#include <winsock2.h>
#include <ws2tcpip.h>
// After the sockets.
#include <iphlpapi.h>

namespace tovex
{
namespace
{

// Bounds a write to a peer that has stopped reading.
constexpr DWORD WriteTimeout = 30'000;

[[noreturn]] void RaiseLastSocketError()
{
    throw ESocketError(WSAGetLastError());
}

void CheckSocketCall(int result)
{
    if (result == SOCKET_ERROR)
        RaiseLastSocketError();
}

class SocketHandle
{
public:
    explicit SocketHandle(SOCKET socket) : FSocket(socket)
    {
        if (socket == INVALID_SOCKET)
            RaiseLastSocketError();
    }
    SocketHandle(SocketHandle&& other) noexcept : FSocket(std::exchange(other.FSocket, INVALID_SOCKET)) {}
    ~SocketHandle()
    {
        if (FSocket != INVALID_SOCKET)
            closesocket(FSocket);
    }

    SOCKET Get() const { return FSocket; }

    void SetOption(int level, int option, DWORD value)
    {
        CheckSocketCall(setsockopt(FSocket, level, option, reinterpret_cast<const char*>(&value), sizeof value));
    }

private:
    SOCKET FSocket;
};

// Once for the life of the process.
void StartSockets()
{
    static const int error = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data);
    }();
    if (error)
        throw ESocketError(error);
}

using AddressList = Owned<ADDRINFOW*, FreeAddrInfoW>;

AddressList Resolve(const std::wstring& host, int port, IpVersion version, int type = SOCK_STREAM)
{
    StartSockets();
    // Winsock would take an empty name for this computer's.
    if (host.empty())
        throw ESocketError(WSAHOST_NOT_FOUND);

    const ADDRINFOW hints{.ai_family = version == IpVersion::V6 ? AF_INET6 : AF_INET, .ai_socktype = type};
    const std::wstring service = IntToStr(static_cast<std::uint16_t>(port));
    ADDRINFOW* addresses = nullptr;
    if (const int error = GetAddrInfoW(host.c_str(), service.c_str(), &hints, &addresses))
        throw ESocketError(error);
    return AddressList(addresses);
}

SocketHandle OpenSocket(const ADDRINFOW& address)
{
    return SocketHandle(WSASocketW(address.ai_family, address.ai_socktype, address.ai_protocol, nullptr, 0,
                                   WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT));
}

int LocalPort(const SocketHandle& socket)
{
    // The port lies at the same place in the addresses of both versions.
    sockaddr_in6 address{};
    int size = sizeof address;
    CheckSocketCall(getsockname(socket.Get(), reinterpret_cast<sockaddr*>(&address), &size));
    return ntohs(address.sin6_port);
}

void CheckNotStopped(const std::stop_token& stop)
{
    if (stop.stop_requested())
        throw ESocketCancelled();
}

// False when the time runs out first.
bool WaitForEvent(const Handle& event, int timeout, const std::stop_token& stop)
{
    const DWORD limit = timeout < 0 ? INFINITE : timeout;
    if (!stop.stop_possible())
        return WaitForSingleObject(event.Get(), limit) == WAIT_OBJECT_0;

    const Handle stopped = MakeEvent();
    const std::stop_callback onStop(stop, [&] { SetEvent(stopped.Get()); });
    const std::array events{event.Get(), stopped.Get()};
    const DWORD outcome = WaitForMultipleObjects(events.size(), events.data(), FALSE, limit);
    CheckNotStopped(stop);
    return outcome == WAIT_OBJECT_0;
}

// Resets the event as well.
WSANETWORKEVENTS TakeNetworkEvents(const SocketHandle& socket, const Handle& event)
{
    WSANETWORKEVENTS events{};
    CheckSocketCall(WSAEnumNetworkEvents(socket.Get(), event.Get(), &events));
    return events;
}

SocketHandle ConnectTo(const ADDRINFOW& address, int timeout, const std::stop_token& stop)
{
    const Handle done = MakeEvent();
    SocketHandle socket = OpenSocket(address);
    CheckSocketCall(WSAEventSelect(socket.Get(), done.Get(), FD_CONNECT));
    if (connect(socket.Get(), address.ai_addr, static_cast<int>(address.ai_addrlen)) == 0)
        return socket;
    if (WSAGetLastError() != WSAEWOULDBLOCK)
        RaiseLastSocketError();
    if (!WaitForEvent(done, timeout, stop))
        throw ESocketError(WSAETIMEDOUT);
    if (const int error = TakeNetworkEvents(socket, done).iErrorCode[FD_CONNECT_BIT])
        throw ESocketError(error);
    return socket;
}

} // namespace

ESocketCancelled::ESocketCancelled() : ESocketError(WSAECANCELLED) {}

// A receive that outlasts its time-out is left under way for the next read to pick up. So no byte is lost to a
// cancellation, and asking whether anything has arrived costs no system call beyond the receive that is due anyway.
class TcpSocket::Connection
{
public:
    explicit Connection(SocketHandle socket) : FSocket(std::move(socket))
    {
        u_long nonBlocking = 0;
        CheckSocketCall(WSAEventSelect(FSocket.Get(), nullptr, 0));
        CheckSocketCall(ioctlsocket(FSocket.Get(), FIONBIO, &nonBlocking));
        FSocket.SetOption(IPPROTO_TCP, TCP_NODELAY, TRUE);
        FSocket.SetOption(SOL_SOCKET, SO_SNDTIMEO, WriteTimeout);
    }

    ~Connection()
    {
        // Without this, closing over a receive under way resets the connection and may lose what was last written.
        shutdown(FSocket.Get(), SD_SEND);
        if (!FReceiving)
            return;
        CancelIoEx(reinterpret_cast<HANDLE>(FSocket.Get()), &FOverlapped);
        WaitForSingleObject(FReceived.Get(), INFINITE);
    }

    void Write(ByteView data)
    {
        while (!data.empty())
        {
            const int sent =
                send(FSocket.Get(), reinterpret_cast<const char*>(data.data()), static_cast<int>(data.size()), 0);
            CheckSocketCall(sent);
            data = data.subspan(sent);
        }
    }

    void Write(ByteView data, const std::stop_token& stop)
    {
        const Handle sent = MakeEvent();
        while (!data.empty())
        {
            CheckNotStopped(stop);
            ResetEvent(sent.Get());
            WSAOVERLAPPED overlapped{.hEvent = sent.Get()};
            WSABUF buffer{static_cast<ULONG>(data.size()),
                          const_cast<char*>(reinterpret_cast<const char*>(data.data()))};
            if (WSASend(FSocket.Get(), &buffer, 1, nullptr, 0, &overlapped, nullptr) != 0 &&
                WSAGetLastError() != WSA_IO_PENDING)
                RaiseLastSocketError();
            // The send must have ended before its buffer and its overlapped record go.
            const auto cancel = [&] {
                CancelIoEx(reinterpret_cast<HANDLE>(FSocket.Get()), &overlapped);
                WaitForSingleObject(sent.Get(), INFINITE);
            };
            try
            {
                if (!WaitForEvent(sent, WriteTimeout, stop))
                {
                    cancel();
                    throw ESocketError(WSAETIMEDOUT);
                }
            }
            catch (const ESocketCancelled&)
            {
                cancel();
                throw;
            }
            DWORD count = 0;
            DWORD flags = 0;
            if (!WSAGetOverlappedResult(FSocket.Get(), &overlapped, &count, FALSE, &flags))
                RaiseLastSocketError();
            data = data.subspan(count);
        }
    }

    bool WaitForData(int timeout, const std::stop_token& stop)
    {
        CheckNotStopped(stop);
        while (FUnread.empty())
        {
            if (FError)
                throw ESocketError(FError);
            if (!FReceiving)
                BeginReceive();
            else if (HasOverlappedIoCompleted(&FOverlapped) || (timeout != 0 && WaitForEvent(FReceived, timeout, stop)))
                EndReceive();
            else
                return false;
        }
        return true;
    }

    ByteView Take(std::size_t limit)
    {
        const ByteView taken = Slice(FUnread, 0, limit);
        FUnread = FUnread.subspan(taken.size());
        return taken;
    }

private:
    void BeginReceive()
    {
        FOverlapped = {.hEvent = FReceived.Get()};
        WSABUF buffer{static_cast<ULONG>(FBuffer.size()), reinterpret_cast<char*>(FBuffer.data())};
        DWORD flags = 0;
        FReceiving = WSARecv(FSocket.Get(), &buffer, 1, nullptr, &flags, &FOverlapped, nullptr) == 0 ||
                     WSAGetLastError() == WSA_IO_PENDING;
        if (!FReceiving)
            FError = WSAGetLastError();
    }

    void EndReceive()
    {
        FReceiving = false;
        DWORD count = 0;
        DWORD flags = 0;
        if (WSAGetOverlappedResult(FSocket.Get(), &FOverlapped, &count, FALSE, &flags))
        {
            FUnread = ByteView(FBuffer).first(count);
            FError = count == 0 ? WSAEDISCON : 0;
        }
        // Windows aborts a receive when the thread that began it ends; the connection is none the worse for it.
        else if (WSAGetLastError() != WSA_OPERATION_ABORTED)
            FError = WSAGetLastError();
    }

    SocketHandle FSocket;
    Handle FReceived = MakeEvent();
    WSAOVERLAPPED FOverlapped{};
    bool FReceiving = false;
    int FError = 0;
    std::array<Byte, 8192> FBuffer;
    ByteView FUnread;
};

TcpSocket::TcpSocket(std::unique_ptr<Connection> connection) : FConnection(std::move(connection)) {}
TcpSocket::TcpSocket(TcpSocket&&) noexcept = default;
TcpSocket& TcpSocket::operator=(TcpSocket&&) noexcept = default;
TcpSocket::~TcpSocket() = default;

TcpSocket TcpSocket::Connect(const std::wstring& host, int port, int timeout, const std::stop_token& stop,
                             IpVersion version)
{
    const AddressList addresses = Resolve(host, port, version);
    for (const ADDRINFOW* address = addresses.get();; address = address->ai_next)
    {
        CheckNotStopped(stop);
        try
        {
            return TcpSocket(std::make_unique<Connection>(ConnectTo(*address, timeout, stop)));
        }
        catch (const ESocketError&)
        {
            if (!address->ai_next)
                throw;
        }
    }
}

void TcpSocket::Write(ByteView data)
{
    FConnection->Write(data);
}

void TcpSocket::Write(ByteView data, const std::stop_token& stop)
{
    FConnection->Write(data, stop);
}

bool TcpSocket::WaitForData(int timeout, const std::stop_token& stop)
{
    return FConnection->WaitForData(timeout, stop);
}

Bytes TcpSocket::ReadSome(int timeout, const std::stop_token& stop)
{
    return WaitForData(timeout, stop) ? ToBytes(FConnection->Take(std::dynamic_extent)) : Bytes();
}

Bytes TcpSocket::Read(std::size_t count, int timeout, const std::stop_token& stop)
{
    Bytes data;
    while (data.size() < count)
    {
        if (!WaitForData(timeout, stop))
            throw ESocketError(WSAETIMEDOUT);
        Append(data, FConnection->Take(count - data.size()));
    }
    return data;
}

struct TcpListener::Listening
{
    SocketHandle Socket;
    Handle Incoming = MakeEvent();
};

TcpListener::TcpListener(IpVersion version, int port)
{
    const AddressList address = Resolve(version == IpVersion::V6 ? L"::1" : L"127.0.0.1", port, version);
    FListening = std::make_unique<Listening>(OpenSocket(*address));
    const SOCKET socket = FListening->Socket.Get();
    CheckSocketCall(bind(socket, address->ai_addr, static_cast<int>(address->ai_addrlen)));
    CheckSocketCall(listen(socket, SOMAXCONN));
    CheckSocketCall(WSAEventSelect(socket, FListening->Incoming.Get(), FD_ACCEPT));
    FPort = LocalPort(FListening->Socket);
}

TcpListener::~TcpListener() = default;

std::optional<TcpSocket> TcpListener::Accept(const std::stop_token& stop)
try
{
    while (true)
    {
        CheckNotStopped(stop);
        const SOCKET socket = accept(FListening->Socket.Get(), nullptr, nullptr);
        if (socket != INVALID_SOCKET || WSAGetLastError() != WSAEWOULDBLOCK)
            return TcpSocket(std::make_unique<TcpSocket::Connection>(SocketHandle(socket)));
        // Wine can lose the notice of a connection that comes just as an earlier one is taken, so the wait is short
        // and accept is tried again.
        constexpr int AcceptPollInterval = 100;
        WaitForEvent(FListening->Incoming, AcceptPollInterval, stop);
        TakeNetworkEvents(FListening->Socket, FListening->Incoming);
    }
}
catch (const ESocketCancelled&)
{
    return std::nullopt;
}

struct UdpSocket::Endpoint
{
    Endpoint(const AddressList& address, decltype(bind)* attach, bool shared = false) : Socket(OpenSocket(*address))
    {
        if (shared)
            Socket.SetOption(SOL_SOCKET, SO_REUSEADDR, TRUE);
        CheckSocketCall(attach(Socket.Get(), address->ai_addr, static_cast<int>(address->ai_addrlen)));
        CheckSocketCall(WSAEventSelect(Socket.Get(), Incoming.Get(), FD_READ));
    }

    Handle Incoming = MakeEvent();
    SocketHandle Socket;
};

UdpSocket::UdpSocket(std::unique_ptr<Endpoint> endpoint) : FEndpoint(std::move(endpoint)) {}
UdpSocket::UdpSocket(UdpSocket&&) noexcept = default;
UdpSocket& UdpSocket::operator=(UdpSocket&&) noexcept = default;
UdpSocket::~UdpSocket() = default;

UdpSocket UdpSocket::Connect(const std::wstring& host, int port, IpVersion version)
{
    return UdpSocket(std::make_unique<Endpoint>(Resolve(host, port, version, SOCK_DGRAM), connect));
}

UdpSocket UdpSocket::Bind(const std::wstring& address, int port, IpVersion version, bool shared)
{
    return UdpSocket(std::make_unique<Endpoint>(Resolve(address, port, version, SOCK_DGRAM), bind, shared));
}

void UdpSocket::JoinGroup(const std::wstring& group, unsigned interfaceIndex)
{
    ipv6_mreq request{};
    if (InetPtonW(AF_INET6, group.c_str(), &request.ipv6mr_multiaddr) != 1)
        throw ESocketError(WSAEINVAL);
    request.ipv6mr_interface = interfaceIndex;
    CheckSocketCall(setsockopt(FEndpoint->Socket.Get(), IPPROTO_IPV6, IPV6_ADD_MEMBERSHIP,
                               reinterpret_cast<const char*>(&request), sizeof request));
}

int UdpSocket::Port() const
{
    return LocalPort(FEndpoint->Socket);
}

void UdpSocket::Write(ByteView datagram)
{
    CheckSocketCall(send(FEndpoint->Socket.Get(), reinterpret_cast<const char*>(datagram.data()),
                         static_cast<int>(datagram.size()), 0));
}

std::optional<Bytes> UdpSocket::Read(int timeout, const std::stop_token& stop)
{
    constexpr int LargestDatagram = 0xFFFF;
    Bytes datagram(LargestDatagram);
    do
    {
        TakeNetworkEvents(FEndpoint->Socket, FEndpoint->Incoming);
        const int size = recv(FEndpoint->Socket.Get(), reinterpret_cast<char*>(datagram.data()), LargestDatagram, 0);
        if (size != SOCKET_ERROR)
            return ToBytes(Slice(datagram, 0, size));
        if (WSAGetLastError() != WSAEWOULDBLOCK)
            RaiseLastSocketError();
    } while (WaitForEvent(FEndpoint->Incoming, timeout, stop));
    return std::nullopt;
}

std::vector<unsigned> Ipv6InterfaceIndexes()
{
    ULONG size = 16 << 10;
    std::vector<std::byte> buffer;
    ULONG result = ERROR_BUFFER_OVERFLOW;
    // The list can grow between the two calls.
    for (int attempt = 0; attempt < 3 && result == ERROR_BUFFER_OVERFLOW; ++attempt)
    {
        buffer.resize(size);
        result =
            GetAdaptersAddresses(AF_INET6, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER,
                                 nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    }
    std::vector<unsigned> indexes;
    if (result != NO_ERROR)
        return indexes;
    for (auto* adapter = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); adapter; adapter = adapter->Next)
        if (adapter->FirstUnicastAddress && std::ranges::find(indexes, adapter->Ipv6IfIndex) == indexes.end())
            indexes.push_back(adapter->Ipv6IfIndex);
    return indexes;
}

} // namespace tovex
