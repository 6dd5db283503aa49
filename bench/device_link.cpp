#include "devicelink/printer_driver.h"
#include "harness.h"
#include "support/devicelink/exchange.h"
#include "support/simulator/tcp_server.h"

#include <winsock2.h>
#include <ws2tcpip.h>

namespace tovex::bench
{
namespace
{

constexpr Byte Enq = 0x05;
constexpr Byte Ack = 0x06;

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

private:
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

void MeasureExchange()
{
    const Peer ours;
    TConnectionParams params{.Timeout = test::Patience, .ComputerName = L"127.0.0.1", .TCPPort = ours.Server.Port()};
    const auto driver = CreatePrinterDriver(ConnectionTypes::TcpSocket, params);
    // The engine opens the port before every command.
    const auto exchange = [&] {
        driver->OpenPort();
        return test::Exchange(*driver, test::BeepCommand);
    };
    const TCommandRec sample = exchange();

    const Peer theirs;
    BareSocket bare(theirs.Server.Port());
    const auto moveSameBytes = [&] {
        bare.Trade({&Enq, 1}, 1);
        bare.Trade(sample.TxData, 1 + static_cast<int>(sample.RxData.size()));
        bare.Trade({&Ack, 1}, 0);
    };
    ReportRatio("exchange over TCP / bare socket loop", 1.25, exchange, moveSameBytes);
}

const Benchmark DeviceLink("device link", MeasureExchange);

} // namespace
} // namespace tovex::bench
