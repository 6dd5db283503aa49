/*
 * Connects sockets to small local servers and checks how reads deal with segments, timeouts, the
 * end of a connection and stop requests. Each server runs the handler it is given for a client,
 * either Echo or one written for the test. Read returns exactly the count asked for or raises,
 * while ReadSome returns what is there, possibly nothing.
 */
#include "platform/socket.h"
#include "support/tcp_server.h"

namespace tovex::test
{
namespace
{

// The loop has no exit of its own: it ends by the exception that a read or write raises when the
// connection ends or a stop is requested.
void Echo(TcpSocket& client, const std::stop_token& stop)
{
    while (true)
        client.Write(client.ReadSome(NoTimeout, stop));
}

TcpSocket ConnectTo(const TcpServer& server)
{
    return TcpSocket::Connect(L"localhost", server.Port(), Patience);
}

TEST(Socket, ReadsExactCountsAcrossAndWithinSegments)
{
    const TcpServer server(Echo);
    TcpSocket socket = ConnectTo(server);
    Bytes data(20'000);
    // The values repeat every 251 bytes, which is no power of two, so a block lost or doubled at a
    // buffer's edge would show.
    std::ranges::generate(data, [n = 0]() mutable { return n++ % 251; });

    socket.Write(data);

    EXPECT_EQ(socket.Read(3, Patience), (Bytes{0, 1, 2}));
    EXPECT_EQ(socket.Read(data.size() - 3, Patience), ToBytes(Slice(data, 3)));
}

TEST(Socket, LosesNothingToATimeoutEvenOnAThreadThatHasEnded)
{
    const TcpServer server(Echo);
    TcpSocket socket = ConnectTo(server);
    // A wait of 0 gives an empty result, not an error. The thread has ended before the socket is
    // used again, and Windows cancels the input still pending from a thread that ends, so later
    // data must not depend on it.
    std::jthread([&] { EXPECT_TRUE(socket.ReadSome(0).empty()); }).join();
    EXPECT_THROW(socket.Read(1, 10), ESocketError);

    socket.Write(Bytes{7, 8});

    EXPECT_EQ(socket.Read(2, Patience), (Bytes{7, 8}));
}

TEST(Socket, DeliversWhatCameBeforeTheEndAndThenRaises)
{
    const TcpServer server([](TcpSocket& client, auto&) { client.Write(Bytes{1, 2}); });
    TcpSocket socket = ConnectTo(server);

    EXPECT_EQ(socket.Read(2, Patience), (Bytes{1, 2}));
    EXPECT_THROW(socket.ReadSome(Patience), ESocketError);
    // Once the connection has ended, even a read that does not wait raises, so an empty result
    // means only that nothing has come yet.
    EXPECT_THROW(socket.ReadSome(0), ESocketError);
}

TEST(Socket, StopRequestEndsAWait)
{
    std::stop_source source;
    // The byte from the client starts the stop, and the server then sends nothing, so the read
    // below can end early only by the stop.
    const TcpServer server([&](TcpSocket& client, const std::stop_token& stop) {
        client.Read(1, Patience, stop);
        source.request_stop();
        StaySilent(client, stop);
    });
    TcpSocket socket = ConnectTo(server);

    socket.Write(Bytes{1});

    EXPECT_THROW(socket.Read(1, Patience, source.get_token()), ESocketCancelled);
}

TEST(Socket, RaisesWhenNobodyListensOrNoHostIsNamed)
{
    const TcpServer server(Echo);

    EXPECT_THROW(TcpSocket::Connect(L"127.0.0.1", UnusedTcpPort(), Patience), ESocketError);
    // The port does have a listener, so the empty host name is the reason for the failure.
    EXPECT_THROW(TcpSocket::Connect(L"", server.Port(), Patience), ESocketError);
}

} // namespace
} // namespace tovex::test
