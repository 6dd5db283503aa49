/*
 * Exchanges messages with a fake server on the local machine and checks that the client returns a
 * complete answer or fails. An answer is a 30-byte header followed by as many body bytes as the
 * header declares. A test first scripts the server's behaviour, then calls Exchange, which opens a
 * connection of its own. Failures covered are silence, early hang-up, cancellation and a port
 * where nobody listens.
 */
#include "fiscaldata/ofd_client.h"
#include "support/checks.h"
#include "support/fake_ofd.h"
#include "support/mutation.h"

namespace tovex::test
{
namespace
{

// For exchanges that are meant to time out, so that they do not wait for the full Patience.
constexpr int Briefly = 50;

class OfdClient : public testing::Test
{
protected:
    // Makes a new client for each call, so the number of ended connections can be compared with
    // the number of exchanges.
    Bytes Exchange(int timeout = Patience, const std::stop_token& stop = {})
    {
        return TOFDClient{L"127.0.0.1", Ofd.Port(), timeout}.SendData(Message, stop);
    }

    FakeOfd Ofd;
    const Bytes Message = OfdMessage(Bytes{1, 2, 3});
};

TEST_F(OfdClient, ReturnsTheHeaderAndAsMuchBodyAsItDeclares)
{
    EXPECT_EQ(Exchange().size(), 30u);

    // 258 is 0x0102: its two length bytes differ, so a swapped order would show.
    const Bytes body(258, 0x5A);
    Ofd.Answer(body);
    EXPECT_EQ(Exchange(), OfdMessage(body));

    // The server sends all 258 bytes but declares 2, and the client must leave the rest unread.
    Ofd.LieAboutLength(body, 2);
    EXPECT_EQ(Exchange(), OfdMessage(Slice(body, 0, 2)));

    EXPECT_EQ(Ofd.Messages(), std::vector(3, Message));
    // The server notices a closed connection in its own time, so the count is awaited, not read
    // once.
    EXPECT_TRUE(Eventually([&] { return Ofd.EndedConnections() == 3; }));
}

TEST_F(OfdClient, GivesUpOnASilentServerAndHangsUp)
{
    Ofd.Stall();
    EXPECT_EQ(FailureOf([&] { Exchange(Briefly); }), L"No answer from server");
    // A negative timeout fails like an expired one and does not mean waiting forever.
    EXPECT_EQ(FailureOf([&] { Exchange(-1); }), L"No answer from server");
    // Here the header does arrive; the wait for the body has to time out as well.
    Ofd.LieAboutLength({}, 10);
    EXPECT_EQ(FailureOf([&] { Exchange(Briefly); }), L"No answer from server");
    EXPECT_TRUE(Eventually([&] { return Ofd.EndedConnections() == 3; }));
}

TEST_F(OfdClient, NeverReturnsPartOfAnAnswer)
{
    const Bytes boast = OfdMessage(Bytes(5), 0xFFFF);
    // The same short answer twice: with the connection left open only the timeout ends the wait,
    // while a hang-up is reported as a socket error even under a long timeout.
    Ofd.Send(boast);
    EXPECT_THROW(Exchange(Briefly), Exception);
    Ofd.Send(boast, FakeOfd::Then::HangUp);
    EXPECT_THROW(Exchange(), ESocketError);
    // One byte short of a header.
    Ofd.Send(Bytes(29), FakeOfd::Then::HangUp);
    EXPECT_THROW(Exchange(), ESocketError);
}

TEST_F(OfdClient, AStopRequestEndsTheWait)
{
    Ofd.LieAboutLength(Bytes(5), 100);
    std::stop_source stop;
    // Stops only once the server has the message, so the client is already past sending. The
    // thread is declared after the stop source and is therefore joined before that is destroyed.
    const std::jthread owner([&] {
        Eventually([&] { return !Ofd.Messages().empty(); });
        stop.request_stop();
    });
    EXPECT_EQ(FailureOf([&] { Exchange(Patience, stop.get_token()); }), L"TCP transer cancelled");
}

TEST_F(OfdClient, ReportsAServerThatCannotBeReached)
{
    const TOFDClient client{L"127.0.0.1", UnusedTcpPort(), Patience};
    EXPECT_THROW(client.SendData(Message), ESocketError);
}

TEST_F(OfdClient, ACutOrDamagedAnswerIsReturnedWholeOrRefusedInBoundedTime)
{
    // The slip service and the OFD answer alike: a session header and the body whose length it declares.
    const int tried = ForEachMutant(41, {OfdMessage(Bytes(40, 0x5A)), OfdMessage({})},
                                    {.Iterations = 300, .Time = std::chrono::milliseconds(2000)}, [&](ByteView answer) {
                                        // Hanging up after the answer lets a header that declares
                                        // too much end quickly.
                                        Ofd.Send(ToBytes(answer), FakeOfd::Then::HangUp);
                                        try
                                        {
                                            const Bytes received = Exchange(Briefly);
                                            // Whatever is accepted has at least a whole header and
                                            // never more than the server sent.
                                            EXPECT_GE(received.size(), 30u);
                                            EXPECT_LE(received.size(), answer.size());
                                        }
                                        catch (const std::exception&)
                                        {
                                        }
                                    });
    // Guards against passing because the time ran out after a handful of answers.
    EXPECT_GT(tried, 10);
}

} // namespace
} // namespace tovex::test
