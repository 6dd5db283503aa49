// The baseline of every exchange with a device: the same bytes, moved by the fewest socket calls.
#pragma once

#include "platform/socket.h"
#include "support/simulator/tcp_server.h"

#include <winsock2.h>
#include <ws2tcpip.h>

namespace tovex::bench
{

// Blocking calls and nothing else: no time-outs, no framing, no look at what comes back.
class BareSocket
{
public:
    explicit BareSocket(std::uint16_t port) : FSocket(socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port)};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        Check(connect(FSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0);
        const DWORD noDelay = TRUE;
        setsockopt(FSocket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof noDelay);
    }
    BareSocket(const BareSocket&) = delete;
    ~BareSocket() { closesocket(FSocket); }

    // One round of protocol 1: the poll, the frame and its answer, the confirmation.
    void Exchange(ByteView frame, std::size_t answerSize)
    {
        static constexpr Byte Enq[] = {0x05};
        static constexpr Byte Ack[] = {0x06};

        Trade(Enq, 1);
        Trade(frame, 1 + static_cast<int>(answerSize));
        Trade(Ack, 0);
    }

private:
    void Trade(ByteView request, int replySize)
    {
        Check(send(FSocket, reinterpret_cast<const char*>(request.data()), static_cast<int>(request.size()), 0) > 0);
        for (char reply[512]; replySize > 0;)
        {
            const int count = recv(FSocket, reply, sizeof reply, 0);
            Check(count > 0);
            replySize -= count;
        }
    }

    static void Check(bool succeeded)
    {
        if (!succeeded)
            throw ESocketError(WSAGetLastError());
    }

    SOCKET FSocket;
};

// Each side has a device to itself, so that a confirmation on its way cannot cross the other side's poll.
struct Peer
{
    Peer() { Device.SetRecording(false); }

    sim::Simulator Device;
    sim::TcpServer Server{Device};
};

} // namespace tovex::bench
