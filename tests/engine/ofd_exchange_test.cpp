#include "engine/operations/connection.h"
#include "engine/operations/connection_settings.h"
#include "support/engine/engine_test.h"
#include "support/fake_ofd.h"

#include <climits>

namespace tovex::test
{
namespace
{

class OFDThread : public EngineTest
{
protected:
    OFDThread() : EngineTest(sim::Profile::Ffd12().With(sim::Capability::OfdRelay))
    {
        Device.Change(
            [&](sim::Device& device) { device.Tables.SetNumber(device.Model.OfdTable, 1, 2, Operator.Port()); });
        Device.Execute("E0 | 1E 00 00 00"_hex); // a shift opens, and its report awaits the operator
    }

    bool OperatorHolds(std::size_t messages)
    {
        return Eventually([&] { return Operator.Messages().size() >= messages; });
    }

    FakeOfd Operator;
};

TEST_F(OFDThread, RelaysADocumentAndItsReceiptWhileTheHostKeepsSending)
{
    const Bytes receipt(450, 0x5A);
    Operator.Answer(receipt);
    EXPECT_TRUE(Eventually([&] {
        EXPECT_EQ(Printer.Send(Cmd::Beep), 0);
        return !Device.State().Storage.Ofd.Answers.empty();
    }));
    ASSERT_TRUE(Succeeds(Disconnect));
    EXPECT_EQ(Operator.Messages().size(), 1u);
    EXPECT_EQ(Device.State().Storage.Ofd.Answers.at(0), OfdMessage(receipt));
}

TEST_F(OFDThread, ASilentOperatorHoldsUpNeitherCommandsNorTheEnd)
{
    Operator.Stall();
    {
        TFiscalPrinter printer;
        PointAt(printer, Server);
        printer.OFDReadTimeout = INT_MAX;
        ASSERT_EQ(printer.Run(Connect), 0);
        ASSERT_TRUE(OperatorHolds(1));
        EXPECT_EQ(printer.Send(Cmd::Beep), 0);

        Set_OFDExchangeSuspended(printer, true);
        EXPECT_TRUE(Eventually([&] { return Operator.EndedConnections() == 1; }));
        Set_OFDExchangeSuspended(printer, false);
        EXPECT_TRUE(Eventually([&] { return printer.Send(Cmd::Beep) == 0 && Operator.Messages().size() == 2; }));
    }
    EXPECT_TRUE(Eventually([&] { return Operator.EndedConnections() == 2; }));
    EXPECT_TRUE(Device.State().Storage.Ofd.Answers.empty());
}

TEST_F(OFDThread, AFailedExchangeIsTriedAgainAndIsNotTheHostsResult)
{
    Operator.Send({}, FakeOfd::Then::HangUp);
    ConnectDevice();
    EXPECT_TRUE(OperatorHolds(2));
    EXPECT_EQ(Printer.ResultCode, 0);
    ASSERT_TRUE(Succeeds(Disconnect));
}

TEST_F(OFDThread, RunsOnlyWhenTheHostOrTheDeviceAsksForIt)
{
    Printer.AutoOFDExchange = false;
    ConnectDevice();
    EXPECT_FALSE(Printer.OFDExchangeAllowed());
    Printer.OFDEnabled = true;
    ASSERT_EQ(Printer.Send(Cmd::Beep), 0);
    EXPECT_TRUE(OperatorHolds(1));
    ASSERT_TRUE(Succeeds(Disconnect));
}

TEST_F(OFDThread, AnEngineMayEndAtAnyMomentOfTheExchange)
{
    for (int moment = 0; moment < 20; ++moment)
    {
        {
            TFiscalPrinter printer;
            PointAt(printer, Server);
            ASSERT_EQ(printer.Run(Connect), 0);
            SystemClock().Sleep(moment, {});
        }
        const std::size_t heard = Device.Received().size();
        SystemClock().Sleep(10, {});
        EXPECT_EQ(Device.Received().size(), heard);
    }
}

} // namespace
} // namespace tovex::test
