#include "devicelink/protocol1.h"
#include "devicelink/protocol2.h"
#include "fake_line.h"
#include "support/devicelink/exchange.h"
#include "support/foundation/captured_log.h"
#include "support/mutation.h"

namespace tovex::test
{
namespace
{

using namespace sim::literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class Protocols : public testing::Test
{
protected:
    TConnectionParams Params{.Timeout = 100};
    sim::Simulator Device;
    FakeLine Line;
    TPrinterProtocol One{Line, Params};
    TPrinterProtocol2 Two{Line, Params};
};

TEST_F(Protocols, FirstDrainsAPendingAnswerThenSendsAndConfirms)
{
    Line.Script({"06 | 02 02 11 00 13"_hex, {}, "15"_hex, "FF 06 | 02 03 FC 00 07 F8"_hex});

    const TCommandRec record = Exchange(One, "FC"_hex);

    EXPECT_THAT(Line.Written, ElementsAre("05"_hex, "06"_hex, "05"_hex, "02 01 FC FD"_hex, "06"_hex));
    EXPECT_EQ(record.Answer, "FC 00 07"_hex);
    EXPECT_EQ(record.TxData, "02 01 FC FD"_hex);
    EXPECT_EQ(record.RxData, "02 03 FC 00 07 F8"_hex);
}

// Noise before a NAK says nothing of what the device holds, also when it answers the poll before a command.
TEST_F(Protocols, FirstPollsAgainBeforeACommandWhenNoiseCameBeforeTheNak)
{
    Line.Script({"86 15"_hex, "15"_hex, "06 | 02 03 FC 00 07 F8"_hex});

    EXPECT_EQ(Exchange(One, "FC"_hex).Answer, "FC 00 07"_hex);
    EXPECT_THAT(Line.Written, ElementsAre("05"_hex, "05"_hex, "02 01 FC FD"_hex, "06"_hex));
}

TEST_F(Protocols, FirstRefusesADamagedAnswerAndPollsForItWithoutResending)
{
    Line.Script({"15"_hex, "06 | 02 03 FC 00 08 F8"_hex, {}, "06 | 02 03 FC 00 07 F8"_hex});

    EXPECT_EQ(Exchange(One, "FC"_hex).Answer, "FC 00 07"_hex);
    EXPECT_THAT(Line.Written, ElementsAre("05"_hex, "02 01 FC FD"_hex, "15"_hex, "05"_hex, "06"_hex));
}

TEST_F(Protocols, FirstGivesUpAfterFivePollsOrFourRefusals)
{
    EXPECT_EQ(FailureCodeOf([&] { Exchange(One, "FC"_hex); }), DriverCode::NoConnection);
    EXPECT_EQ(Line.Written, std::vector(5, "05"_hex));

    Line.Attach(Device);
    Device.Inject(sim::Fault::Nak(), {.Times = sim::Forever});
    EXPECT_EQ(FailureCodeOf([&] { Exchange(One, "FC"_hex); }), DriverCode::NoConnection);
    EXPECT_EQ(Device.Received().size(), 4u);
    EXPECT_EQ(Params.NakCount, 4);
}

// Silence after a frame may have swallowed both its ACK and its answer, and noise may have changed them into bytes that
// are no reply: the device is asked for what it holds, and a NAK says that it never took the frame. Only a NAK with
// nothing before it but idle bytes and nothing behind it is a refusal, and only then is the frame sent again.
TEST_F(Protocols, FirstPollsForTheAnswerToAFrameThatMetWithNoReplyAndNeverSendsItAgain)
{
    const sim::Octets frame = "02 01 FC FD"_hex;
    const sim::Octets answer = "06 | 02 03 FC 00 07 F8"_hex;
    const sim::Octets unanswered = "02 03 FE FB 00 06"_hex;
    const sim::Octets silence;
    const std::vector<sim::Octets> polled{"05"_hex, frame, "05"_hex, "06"_hex};
    const struct
    {
        sim::Octets Command;
        // What each write after the first poll's is answered with.
        std::vector<sim::Octets> Replies;
        int Code;
        std::vector<sim::Octets> Written;
    } cases[] = {
        {"FC"_hex, {silence, answer}, DriverCode::Success, polled},
        {"FC"_hex, {silence, "15"_hex}, DriverCode::NoConnection, {"05"_hex, frame, "05"_hex}},
        // The frame that was sent again may have been taken.
        {"FC"_hex, {"15"_hex, silence, answer}, DriverCode::Success, {"05"_hex, frame, frame, "05"_hex, "06"_hex}},
        // A changed ACK, with the answer behind it or with silence, and noise that outlasts the reads for the reply.
        {"FC"_hex, {"86 | 02 03 FC 00 07 F8"_hex, answer}, DriverCode::Success, polled},
        {"FC"_hex,
         {"86 55 AA 8F 9F 8F 9F 8F 9F 8F 9F 8F | 02 03 FC 00 07 F8"_hex, answer},
         DriverCode::Success,
         polled},
        {"FC"_hex, {"55"_hex, answer}, DriverCode::Success, polled},
        {"FC"_hex, {"FF"_hex, answer}, DriverCode::Success, polled},
        // The answer where the ACK belongs, its length byte an ENQ.
        {"FC"_hex, {"02 05 FC 00 07 00 00 FE"_hex, answer}, DriverCode::Success, polled},
        // A changed NAK, and a NAK or an ENQ with more behind it: the poll tells whether the device took the frame.
        {"FC"_hex, {"95"_hex, "15"_hex}, DriverCode::NoConnection, {"05"_hex, frame, "05"_hex}},
        {"FC"_hex, {"15 55"_hex, answer}, DriverCode::Success, polled},
        {"FC"_hex, {"05 | 02 03 FC 00 07 F8"_hex, answer}, DriverCode::Success, polled},
        // A NAK or an ENQ after other bytes is noise as well, also when the noise took up a read of its own, and so
        // is a NAK after other bytes or with more behind it in the reply to a poll: the device is asked again, as
        // often as unanswered polls allow. An ACK after noise is the device's, unless it came after an STX.
        {"FC"_hex, {"86 15"_hex, answer}, DriverCode::Success, polled},
        {"FC"_hex, {"86 15"_hex, "15"_hex}, DriverCode::NoConnection, {"05"_hex, frame, "05"_hex}},
        {"FC"_hex, {"86 05"_hex, answer}, DriverCode::Success, polled},
        {"FC"_hex, {"86 55 AA 15"_hex, answer}, DriverCode::Success, polled},
        {"FC"_hex,
         {silence, "86 15"_hex, answer},
         DriverCode::Success,
         {"05"_hex, frame, "05"_hex, "05"_hex, "06"_hex}},
        {"FC"_hex,
         {silence, "15 | 02 03 FC 00 07 F8"_hex, answer},
         DriverCode::Success,
         {"05"_hex, frame, "05"_hex, "05"_hex, "06"_hex}},
        {"FC"_hex,
         {silence, "86 15"_hex, "86 15"_hex, "86 15"_hex, "86 15"_hex, "86 15"_hex, answer},
         DriverCode::NoConnection,
         {"05"_hex, frame, "05"_hex, "05"_hex, "05"_hex, "05"_hex, "05"_hex}},
        {"FC"_hex, {"55 06 | 02 03 FC 00 07 F8"_hex}, DriverCode::Success, {"05"_hex, frame, "06"_hex}},
        {"FC"_hex, {"86 15"_hex, "86 06 | 02 03 FC 00 07 F8"_hex}, DriverCode::Success, polled},
        {"FC"_hex, {"02 06 | 02 03 FC 00 07 F8"_hex, answer}, DriverCode::Success, polled},
        // What a device puts on the line when it wakes is no noise, and a NAK behind it is a refusal.
        {"FC"_hex,
         {"FF 15"_hex, "06 | 02 03 FC 00 07 F8"_hex},
         DriverCode::Success,
         {"05"_hex, frame, frame, "06"_hex}},
        {"FC"_hex,
         {"FF FF 15"_hex, "06 | 02 03 FC 00 07 F8"_hex},
         DriverCode::Success,
         {"05"_hex, frame, frame, "06"_hex}},
        // An ENQ on its own is a control byte, not noise, and still fails the frame.
        {"FC"_hex, {"05"_hex, answer}, DriverCode::NoConnection, {"05"_hex, frame}},
        // Nothing would tell whether the device took a command that it never answers.
        {"FE FB 00"_hex, {silence, "06"_hex}, DriverCode::NoConnection, {"05"_hex, unanswered}},
        {"FE FB 00"_hex, {"86"_hex, "06"_hex}, DriverCode::NoConnection, {"05"_hex, unanswered}},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(&row - cases);
        FakeLine line;
        TPrinterProtocol protocol(line, Params);
        std::vector<sim::Octets> replies{"15"_hex};
        replies.insert(replies.end(), row.Replies.begin(), row.Replies.end());
        line.Script(replies);
        TCommandRec record;

        EXPECT_EQ(FailureCodeOf([&] { record = Exchange(protocol, row.Command); }), row.Code);
        EXPECT_EQ(line.Written, row.Written);
        if (row.Code == DriverCode::Success)
        {
            EXPECT_EQ(record.Answer, "FC 00 07"_hex);
        }
    }
}

TEST_F(Protocols, FirstPollsOnlyAtTheStartAndAfterAFailureWhenToldNotTo)
{
    Params.DoNotSendENQ = true;
    Line.Attach(Device);
    const auto polls = [&] { return std::ranges::count(Line.Written, "05"_hex); };

    Exchange(One, BeepCommand);
    Exchange(One, BeepCommand);
    EXPECT_EQ(polls(), 1);

    Device.Inject(sim::Fault::LostCommand());
    EXPECT_THROW(Exchange(One, BeepCommand), EDriverError);
    Exchange(One, BeepCommand);
    EXPECT_EQ(polls(), 2);

    // Nor is the device asked for the answer to a frame whose ACK came changed.
    Device.Inject(sim::Fault::ChangedAck());
    EXPECT_THROW(Exchange(One, BeepCommand), EDriverError);
    EXPECT_EQ(polls(), 2);
}

TEST_F(Protocols, FirstMasksTheSecretDumpAlsoWhenItIsRepeated)
{
    const CapturedLog log;
    Line.Attach(Device);
    Device.ScriptRaw(0x02, "02 00 05 01 00"_hex + sim::Octets(32, 0xA7));
    Device.Inject(sim::Fault::BadCheckByte());

    const TCommandRec record = Exchange(One, "02 1E 00 00 00"_hex);

    EXPECT_EQ(record.Answer, "02 00 05 01 00"_hex + sim::Octets(32, 0xFF));
    EXPECT_THAT(record.RxData, Not(testing::Contains(0xA7)));
    EXPECT_THAT(log.Text(), Not(HasSubstr(L"A7 A7")));
    EXPECT_EQ(std::ranges::count(Line.Written, "15"_hex), 1);
}

TEST_F(Protocols, FirstReadsNoAnswerToTheCommandThatHasNone)
{
    Line.Script({"15"_hex, "06"_hex});

    EXPECT_TRUE(Exchange(One, "FE FB 00"_hex).Answer.empty());
    EXPECT_THAT(Line.Written, ElementsAre("05"_hex, "02 03 FE FB 00 06"_hex));
}

TEST_F(Protocols, FirstGoesPlainOnlyOverTcpAndOnlyWhenTheDeviceAgrees)
{
    Line.Attach(Device);
    Params.PlainTransferMode = 1;
    const auto frame = [&] { return Exchange(One, BeepCommand).TxData; };

    EXPECT_EQ(frame(), "02 05 13 1E 00 00 00 08"_hex);
    Params.UseTCP = true;
    Device.Inject(sim::Fault::Error(0x37));
    EXPECT_EQ(frame(), "02 05 13 1E 00 00 00 08"_hex);
    EXPECT_EQ(frame(), "05 13 1E 00 00 00"_hex);
    EXPECT_EQ(Device.Last(0xFE05), "FE 05 00 00 00 00"_hex);
}

TEST_F(Protocols, FirstStaysFramedOnAConnectionThatItMadeAnewWhileSwitching)
{
    Line.Attach(Device);
    Params.UseTCP = true;
    Params.PlainTransferMode = 1;
    Device.Inject(sim::Fault::DropAfter(), {.On = 0xFE05});

    EXPECT_EQ(Exchange(One, BeepCommand).TxData, "02 05 13 1E 00 00 00 08"_hex);
    EXPECT_EQ(Exchange(One, BeepCommand).TxData, "05 13 1E 00 00 00"_hex);
    EXPECT_EQ(Device.Trace(), "FE05 13 FE05 13");
}

TEST_F(Protocols, SecondSynchronisesOnceAndNumbersAndStuffsItsFrames)
{
    Line.Attach(Device);
    Device.Script(0xFC, "8F 9F 00 8F"_hex);
    Params.SyncTimeout = 70;

    for (int number = 1; number <= 143; ++number)
        ASSERT_EQ(Exchange(Two, "FC"_hex).Answer, "FC 00 8F 9F 00 8F"_hex);

    EXPECT_EQ(Line.Written[0], "8F 00 00 0F 1D"_hex);
    EXPECT_EQ(Line.Written[1], "8F 03 00 01 00 FC 7D E6"_hex);
    EXPECT_EQ(Line.Written[143], "8F 03 00 9F 81 00 FC 26 C6"_hex);
    EXPECT_EQ(Line.Clock.SleptMilliseconds(), 70);
}

TEST_F(Protocols, SecondFollowsTheHighestFrameNumberWithZero)
{
    Line.Script({"8F 02 00 FF FF A7 74"_hex});

    Two.Sync();

    EXPECT_TRUE(StartsWith(Two.Encode("FC"_hex), "8F 03 00 00 00 FC"_hex));
}

TEST_F(Protocols, SecondReportsAMalformedEscapeInASynchronisation)
{
    Line.Script({"8F 04 00 01 00 9F 00 00 00"_hex});

    EXPECT_EQ(FailureCodeOf([&] { Two.Sync(); }), DriverCode::Unknown);
}

TEST_F(Protocols, SecondCatchesUpWithADeviceThatAnotherClientHasUsed)
{
    Line.Attach(Device);
    Exchange(Two, BeepCommand);
    TPrinterProtocol2 other(Line, Params);
    Exchange(other, "FC"_hex);
    Exchange(other, "FC"_hex);

    EXPECT_EQ(Exchange(Two, BeepCommand).Answer, BeepAnswer);
    EXPECT_EQ(Device.Trace(), "13 FC FC 13");
}

// The answer to a receipt's closing, and what arrives instead: a well-formed answer to another command.
const sim::Octets Closing = "FF 45 1E 00 00 00"_hex;

TEST_F(Protocols, FirstRefusesAnotherCommandsAnswerAndPollsForItsOwn)
{
    const sim::Octets other = "02 03 10 00 1E 0D"_hex;
    const sim::Octets own = "02 04 FF 45 00 1E A0"_hex;
    Line.Script({"15"_hex, "06"_hex + other, {}, "06"_hex + own});

    EXPECT_EQ(Exchange(One, Closing).Answer, "FF 45 00 1E"_hex);
    EXPECT_THAT(Line.Written, ElementsAre("05"_hex, "02 06 FF 45 1E 00 00 00 A2"_hex, "15"_hex, "05"_hex, "06"_hex));

    // A device with nothing of its own to repeat has lost the answer, and the command is not sent again.
    Line.Written.clear();
    Line.Script({"15"_hex, "06"_hex + other, {}, "15"_hex});
    EXPECT_EQ(FailureCodeOf([&] { Exchange(One, Closing); }), DriverCode::NoConnection);
    EXPECT_EQ(std::ranges::count(Line.Written, "02 06 FF 45 1E 00 00 00 A2"_hex), 1);
}

TEST_F(Protocols, SecondRefusesAnotherCommandsAnswerAndFetchesItsOwnUnderTheSameNumber)
{
    const sim::Octets frame = "8F 08 00 06 00 FF 45 1E 00 00 00 C4 F4"_hex;
    Line.Script(
        {"8F 02 00 05 00 5D 96"_hex, "8F 05 00 06 00 10 00 1E 70 F5"_hex, "8F 06 00 06 00 FF 45 00 1E 15 72"_hex});

    EXPECT_EQ(Exchange(Two, Closing).Answer, "FF 45 00 1E"_hex);
    EXPECT_THAT(Line.Written, ElementsAre("8F 00 00 0F 1D"_hex, frame, frame));
}

TEST_F(Protocols, SecondSynchronisesOnceAfterAnExchangeThatEndedInSilence)
{
    const sim::Octets synchronisation = "8F 02 00 05 00 5D 96"_hex;
    Line.Script({synchronisation, {}, {}, {}, {}, synchronisation, "8F 06 00 06 00 FF 45 00 1E 15 72"_hex});
    EXPECT_EQ(FailureCodeOf([&] { Exchange(Two, Closing); }), DriverCode::NoConnection);
    Line.Written.clear();

    EXPECT_EQ(Exchange(Two, Closing).Answer, "FF 45 00 1E"_hex);
    EXPECT_THAT(Line.Written, ElementsAre("8F 00 00 0F 1D"_hex, "8F 08 00 06 00 FF 45 1E 00 00 00 C4 F4"_hex));
}

TEST_F(Protocols, AuthorisationKeyReachesTheDeviceButNotTheLog)
{
    const CapturedLog log;
    const sim::Octets command = "FE E9 00 00 00 00"_hex + sim::Octets(16, 0xA7);
    Line.Attach(Device);

    Exchange(Two, command);
    Exchange(One, command);
    Params.UseTCP = true;
    Params.PlainTransferMode = 1;
    Exchange(One, command);

    EXPECT_EQ(Device.Executed(0xFEE9), std::vector(3, command));
    EXPECT_THAT(log.Text(), testing::AllOf(HasSubstr(L"-> 8F 18 00 01 00 FE E9\r"), HasSubstr(L"-> 02 16 FE E9\r"),
                                           HasSubstr(L"-> 16 FE E9\r"), Not(HasSubstr(L"A7 A7"))));
}

TEST_F(Protocols, CommandTooLongToFrameFailsBeforeAnythingIsSent)
{
    Line.Attach(Device);

    EXPECT_THROW(Exchange(One, Bytes(256, 0x17)), Exception);
    EXPECT_THROW(Exchange(Two, Bytes(65534, 0x17)), Exception);
    EXPECT_TRUE(Line.Written.empty());

    Exchange(One, Bytes(255, 0x17));
    EXPECT_EQ(Device.Last().size(), 255u);
    Exchange(Two, Bytes(65533, 0x17));
    EXPECT_EQ(Device.Last().size(), 65533u);
}

// What a simulated device answers to each of the writes, in turn.
std::vector<Bytes> RepliesTo(const std::vector<sim::Octets>& written)
{
    sim::Simulator device;
    sim::Link link(device);
    std::vector<Bytes> replies;
    for (const sim::Octets& data : written)
    {
        const sim::Octets reply = link.Receive(data).Data();
        replies.emplace_back(reply.begin(), reply.end());
    }
    return replies;
}

TEST(BadFrames, AreRefusedOrTakenByBothProtocolsInBoundedTime)
{
    for (const bool second : {false, true})
    {
        SCOPED_TRACE(second ? "second protocol" : "first protocol");
        std::vector<sim::Octets> written;
        {
            sim::Simulator device;
            FakeLine line;
            line.Attach(device);
            TConnectionParams params{.Timeout = 100};
            TPrinterProtocol one{line, params};
            TPrinterProtocol2 two{line, params};
            second ? Exchange(two, "FC"_hex) : Exchange(one, "FC"_hex);
            written = line.Written;
        }
        // In each run one reply is replaced by a damaged copy of one of them; the others come as they did.
        const std::vector<Bytes> replies = RepliesTo(written);
        Mutator choice(31);
        const int tried = ForEachMutant(37, replies, {}, [&](ByteView damaged) {
            std::vector<sim::Octets> script(replies.begin(), replies.end());
            script[static_cast<std::size_t>(choice.Below(static_cast<int>(script.size())))] =
                sim::Octets(damaged.begin(), damaged.end());
            FakeLine line;
            line.Script(script);
            TConnectionParams params{.Timeout = 100};
            TPrinterProtocol one{line, params};
            TPrinterProtocol2 two{line, params};
            try
            {
                second ? Exchange(two, "FC"_hex) : Exchange(one, "FC"_hex);
            }
            catch (const std::exception&)
            {
            }
            // The line's time is counted, not spent: a protocol that waits without end would show here.
            EXPECT_LT(line.Elapsed(), 600'000);
        });
        EXPECT_GT(tried, 100);
    }
}

} // namespace
} // namespace tovex::test
