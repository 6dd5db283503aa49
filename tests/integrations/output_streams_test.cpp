#include "integrations/monitoring/output_streams.h"
#include "platform/code_page.h"
#include "platform/format.h"
#include "support/line_collector.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tovex::test
{
namespace
{

Bytes Line(int number)
{
    return ToAnsi(Format(L"line %d\r\n", number));
}

TEST(TcpOutputStream, WhileTheServerIsDownOnlyTheLatestLinesWaitAndThenGoInOrder)
{
    const int port = UnusedTcpPort();
    TTCPOutputStream stream(L"127.0.0.1", std::to_wstring(port));
    for (int i = 1; i <= 1001; ++i)
        stream.Write(Line(i));
    EXPECT_EQ(stream.Buffered(), 1000u);

    LineCollector server;
    const TcpServer listening([&](TcpSocket& client, const std::stop_token& stop) { server.Serve(client, stop); },
                              IpVersion::V4, port);
    // The line that finds the server back pushes out one more, unless an attempt that an earlier line asked for
    // has meanwhile connected.
    stream.Write(Line(1002));
    std::string rest;
    for (int i = 3; i <= 1002; ++i)
        rest += std::string(AsChars(Line(i)));
    const std::string received = server.WaitForEnd(AsChars(Line(1002)));
    EXPECT_THAT(received, testing::AnyOf(rest, std::string(AsChars(Line(2))) + rest));
}

// Takes the connection and never reads from it, so that the socket fills.
void NeverRead(TcpSocket&, const std::stop_token& stop)
{
    std::mutex lock;
    std::unique_lock held(lock);
    std::condition_variable_any().wait(held, stop, [] { return false; });
}

// 64 MB are more than loopback buffers hold. The end of the stream must not wait for the socket's write time-out of
// 30 s either, which is what the till would wait when the driver is closed.
TEST(TcpOutputStream, AServerThatStopsReadingHoldsUpNobodyAndMemoryStaysBounded)
{
    const TcpServer stalled(NeverRead);
    TTCPOutputStream stream(L"127.0.0.1", std::to_wstring(stalled.Port()));
    const Bytes line(32 * 1024, 'x');
    for (int i = 0; i < 2000; ++i)
        stream.Write(line);
    EXPECT_EQ(stream.Buffered(), TTCPOutputStream::MaxBufferedLines);
    for (int i = 0; i < 100 && stalled.ConnectionCount() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(stalled.ConnectionCount(), 1);
    // Until the socket is full and the sending thread waits on it.
    std::size_t waiting = 0;
    while (waiting != stream.Buffered())
    {
        waiting = stream.Buffered();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }

    const auto start = std::chrono::steady_clock::now();
    stream.Close();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    // The line that was on its way waits again, first, for the next connection.
    EXPECT_EQ(stream.Buffered(), std::min(waiting + 1, TTCPOutputStream::MaxBufferedLines));
}

TEST(TcpOutputStream, AHostThatIsNoAddressOrAPortThatIsNoNumberIsNoErrorOfTheCaller)
{
    for (const auto& [host, port] : {std::pair(L"no such host.invalid", L"4000"), std::pair(L"127.0.0.1", L"port")})
    {
        TTCPOutputStream stream(host, port);
        stream.Write(Line(1));
        stream.Close();
        EXPECT_EQ(stream.Buffered(), 1u);
    }
    TUDPOutputStream datagrams(L"127.0.0.1", L"port");
    datagrams.Write(Line(1));
}

TEST(UdpOutputStream, EachLineIsOneDatagram)
{
    UdpSocket server = UdpSocket::Bind(L"127.0.0.1", 0);
    TUDPOutputStream stream(L"127.0.0.1", std::to_wstring(server.Port()));
    stream.Write(Line(1));
    stream.Write(Line(2));
    for (const int number : {1, 2})
        EXPECT_EQ(server.Read(Patience), Line(number));
}

} // namespace
} // namespace tovex::test
