#include "devicelink/printer_protocol.h"
#include "fake_line.h"
#include "support/devicelink/exchange.h"

namespace tovex::test
{
namespace
{

using namespace std::chrono_literals;
using sim::Fault;

constexpr int ByteTimeout = 100;
constexpr int CommandTimeout = 1000;
constexpr sim::Code Probe = 0x10;

// Each command carries its own tag, which its answer repeats amid the bytes that mean something to the protocols.
sim::Octets AnswerData(Byte tag)
{
    return {0x15, 0x06, 0x8F, tag, 0x9F, 0x02, 0x05};
}

struct Session
{
    explicit Session(const TConnectionParams& params) : Params(params)
    {
        Params.Timeout = ByteTimeout;
        Device.Script(Probe, [](sim::Device&, sim::Request& request) { return AnswerData(request.U8()); });
        Line.Attach(Device);
        Protocol = CreatePrinterProtocol(Line, Params);
    }

    // Whether the command has succeeded. Either way it must keep the link's promises.
    bool Run(Byte tag)
    {
        const sim::Octets command{Probe, tag};
        const std::int64_t start = Line.Elapsed();
        Bytes answer;
        Line.Open();
        const int code = FailureCodeOf([&] { answer = Exchange(*Protocol, command, CommandTimeout).Answer; });

        EXPECT_LT(Line.Elapsed() - start, 20 * CommandTimeout);
        EXPECT_THAT(code, testing::AnyOf(DriverCode::Success, DriverCode::NoConnection));
        EXPECT_LE(std::ranges::count(Device.Executed(), command), 1) << "tag " << int{tag};
        if (code == DriverCode::Success)
        {
            EXPECT_EQ(answer, (sim::Octets{Probe, 0} + AnswerData(tag)));
        }
        return code == DriverCode::Success;
    }

    TConnectionParams Params;
    sim::Simulator Device;
    FakeLine Line;
    std::unique_ptr<IPrinterProtocol> Protocol;
};

const TConnectionParams Framed;
const TConnectionParams Unpolled{.DoNotSendENQ = true};
const TConnectionParams Plain{.UseTCP = true, .PlainTransferMode = 1};
const TConnectionParams Numbered{.ProtocolType = ProtocolTypes::Numbered};

std::vector<Fault> Faults(bool withNoise)
{
    std::vector faults{
        Fault::Nak(),         Fault::LostCommand(),      Fault::DropBefore(),        Fault::LostAck(),
        Fault::CutAnswer(),   Fault::LostAnswer(),       Fault::WrongFrameNumber(),  Fault::DropAfter(),
        Fault::SplitAnswer(), Fault::SplitAnswer(150ms), Fault::SplitAnswer(1500ms), Fault::BadCheckByte()};
    for (auto delay = 950ms; delay < 7s; delay += 47ms)
        faults.push_back(Fault::LateAnswer(delay));
    if (withNoise)
    {
        for (const sim::Octets& noise : {sim::Octets{0x55, 0xAA}, {0x15}, {0x06}, {0x05}, {0x02}, {0x8F}, {0x9F}})
            faults.insert(faults.end(), {Fault::Noise(noise), Fault::NoiseBeforeAck(noise), Fault::ChangedAck(noise),
                                         Fault::ChangedReply(noise + sim::Octets{0x15}),
                                         Fault::ChangedReply(noise + sim::Octets{0x05})});
    }
    return faults;
}

void SurviveEveryFault(const TConnectionParams& params)
{
    // Plain transfer has no check of its own: it relies on TCP to keep noise out.
    for (const Fault& fault : Faults(params.PlainTransferMode == 0))
    {
        for (const int times : {1, 2, 6})
        {
            SCOPED_TRACE(testing::Message()
                         << "fault " << static_cast<int>(fault.Type) << " [" << sim::ToHex(fault.Data) << "] "
                         << fault.Delay.count() << " ms, " << times << " times");
            Session session(params);
            ASSERT_TRUE(session.Run(0));
            session.Device.Inject(fault, {.On = Probe, .Times = times});
            for (Byte tag = 1; tag <= 3; ++tag)
                session.Run(tag);

            session.Device.ClearFaults();
            session.Line.SetCmdTimeout(60'000);
            while (session.Line.ReadChar())
                continue;
            ASSERT_TRUE(session.Run(4) || session.Run(5));
            ASSERT_FALSE(testing::Test::HasFailure());
        }
    }
}

TEST(Recovery, Protocol1NeverRunsACommandTwiceOrMixesAnswersUp)
{
    SurviveEveryFault(Framed);
}

TEST(Recovery, Protocol1WithoutPollsNeverRunsACommandTwiceOrMixesAnswersUp)
{
    SurviveEveryFault(Unpolled);
}

TEST(Recovery, PlainTransferNeverRunsACommandTwiceOrMixesAnswersUp)
{
    SurviveEveryFault(Plain);
}

TEST(Recovery, Protocol2NeverRunsACommandTwiceOrMixesAnswersUp)
{
    SurviveEveryFault(Numbered);
}

TEST(Recovery, GetsTheAnswerWithinTheLimitsAndFailsBeyondThem)
{
    const struct
    {
        const TConnectionParams& Params;
        Fault What;
        int Times;
        bool Succeeds;
    } cases[] = {
        {Framed, Fault::Nak(), 3, true},
        {Framed, Fault::Nak(), 4, false},
        {Framed, Fault::BadCheckByte(), 4, true},
        {Framed, Fault::BadCheckByte(), sim::Forever, false},
        {Framed, Fault::LostAnswer(), 2, true},
        {Framed, Fault::Noise(), 1, true},
        {Framed, Fault::CutAnswer(), 1, true},
        {Framed, Fault::SplitAnswer(), 1, true},
        {Framed, Fault::LateAnswer(1500ms), 1, true},
        {Framed, Fault::DropAfter(), 1, true},
        {Unpolled, Fault::BadCheckByte(), 1, true},
        {Unpolled, Fault::LostAnswer(), 1, false},
        {Plain, Fault::LateAnswer(1500ms), 1, true},
        {Plain, Fault::LostAnswer(), 1, false},
        {Numbered, Fault::LostAnswer(), 3, true},
        {Numbered, Fault::LostAnswer(), 4, false},
        {Numbered, Fault::LostCommand(), 3, true},
        {Numbered, Fault::BadCheckByte(), 3, true},
        {Numbered, Fault::Noise(), 1, true},
        {Numbered, Fault::LateAnswer(2500ms), 1, true},
        {Numbered, Fault::WrongFrameNumber(), 4, true},
        {Numbered, Fault::WrongFrameNumber(), 5, false},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(&row - cases);
        Session session(row.Params);
        session.Device.Inject(row.What, {.On = Probe, .Times = row.Times});
        EXPECT_EQ(session.Run(1), row.Succeeds);
        session.Device.ClearFaults();
        EXPECT_TRUE(session.Run(2));
    }
}

TEST(Recovery, ALineThatIsNeverQuietEndsTheExchange)
{
    for (const TConnectionParams& params : {Framed, Numbered})
    {
        for (const Byte noise : {0x55, 0x05, 0x06, 0x15})
        {
            Session session(params);
            session.Device.SetSilent(true);
            session.Line.Jam(noise);
            EXPECT_FALSE(session.Run(1));
        }
    }
}

} // namespace
} // namespace tovex::test
