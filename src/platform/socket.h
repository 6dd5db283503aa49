// TCP connections and UDP datagrams over Winsock. Time-outs are milliseconds of real time, whichever clock the process
// uses.
#pragma once

#include "platform/bytes.h"

#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace tovex
{

// The code is Winsock's: WSAETIMEDOUT for a time-out, WSAEDISCON when the peer has closed the connection.
class ESocketError : public EOSError
{
public:
    using EOSError::EOSError;
};

// A wait that a stop request has ended.
class ESocketCancelled : public ESocketError
{
public:
    ESocketCancelled();
};

enum class IpVersion
{
    V4,
    V6,
};

inline constexpr int NoTimeout = -1;

// An open connection, with Nagle's algorithm off; it ends with the object. One thread uses it at a time.
class TcpSocket
{
public:
    // The host is a name or an address. The time-out holds for each address that a name has.
    static TcpSocket Connect(const std::wstring& host, int port, int timeout, const std::stop_token& stop = {},
                             IpVersion version = IpVersion::V4);

    TcpSocket(TcpSocket&&) noexcept;
    TcpSocket& operator=(TcpSocket&&) noexcept;
    ~TcpSocket();

    void Write(ByteView data);
    // The same, but a stop request ends a write that a peer which reads nothing holds up. Raises ESocketCancelled then.
    void Write(ByteView data, const std::stop_token& stop);

    // False when the time runs out. The end of the connection raises, once everything before it has been read.
    bool WaitForData(int timeout, const std::stop_token& stop = {});
    // What has arrived, as soon as there is anything; nothing when the time runs out. Time-out 0 does not wait.
    Bytes ReadSome(int timeout, const std::stop_token& stop = {});
    // Exactly so many bytes. The time-out is the longest silence, and running out of it raises.
    Bytes Read(std::size_t count, int timeout, const std::stop_token& stop = {});

private:
    friend class TcpListener;
    class Connection;

    explicit TcpSocket(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> FConnection;
};

// Listens on a port of the loopback interface: a free one unless it is given.
class TcpListener
{
public:
    explicit TcpListener(IpVersion version = IpVersion::V4, int port = 0);
    ~TcpListener();

    int Port() const { return FPort; }

    // Waits for the next connection; nothing after a stop request.
    std::optional<TcpSocket> Accept(const std::stop_token& stop);

private:
    struct Listening;

    std::unique_ptr<Listening> FListening;
    int FPort = 0;
};

class UdpSocket
{
public:
    // For sending to that host.
    static UdpSocket Connect(const std::wstring& host, int port, IpVersion version = IpVersion::V4);
    // For receiving at an address of this computer. Port 0 takes a free one. A shared port may be bound by other
    // sockets too, as listeners for announcements do.
    static UdpSocket Bind(const std::wstring& address, int port, IpVersion version = IpVersion::V4,
                          bool shared = false);

    UdpSocket(UdpSocket&&) noexcept;
    UdpSocket& operator=(UdpSocket&&) noexcept;
    ~UdpSocket();

    int Port() const;

    // Takes the datagrams of an IPv6 multicast group on one interface too.
    void JoinGroup(const std::wstring& group, unsigned interfaceIndex);

    void Write(ByteView datagram);
    // The next datagram; nothing when the time runs out.
    std::optional<Bytes> Read(int timeout, const std::stop_token& stop = {});

private:
    struct Endpoint;

    explicit UdpSocket(std::unique_ptr<Endpoint> endpoint);

    std::unique_ptr<Endpoint> FEndpoint;
};

// The interfaces that have an IPv6 address, each once, in the order of the system's list of addresses.
std::vector<unsigned> Ipv6InterfaceIndexes();

} // namespace tovex
