#include "engine/operations/waiting.h"
#include "engine/property_views.h"
#include "support/engine/engine_test.h"

#include <future>

namespace tovex::test
{
namespace
{

class Waiting : public EngineTest
{
protected:
    Waiting() { Printer.WaitForPrintingDelay = 0; }

    void Hold(sim::Mode mode, int busyPolls = 0)
    {
        Device.Change([&](sim::Device& device) {
            device.HeldMode = mode;
            device.BusyPolls = busyPolls;
        });
    }
};

TEST_F(Waiting, PrintingGoesOnOnceThePaperIsBack)
{
    ConnectDevice();
    Device.Change([](sim::Device& device) { device.Paper = sim::Submode::AwaitingContinue; });
    ASSERT_TRUE(Succeeds(WaitForAdvancedMode));
    EXPECT_EQ(Device.Trace(), "10 B0 10");

    Device.ClearRecord();
    Device.Change([](sim::Device& device) { device.Paper = sim::Submode::PaperRanOut; });
    EXPECT_EQ(Printer.Run(WaitForPrinting), DriverCode::NoPaper);
    EXPECT_EQ(Printer.ResultCodeDescription, L"Активное отсутствие бумаги");
    EXPECT_EQ(Device.Trace(), "10");
}

TEST_F(Waiting, AReportIsWaitedForToTheEnd)
{
    ConnectDevice();
    Hold(sim::Mode::PrintingFullReport, 3);
    ASSERT_TRUE(Succeeds(WaitForPrinting));
    EXPECT_EQ(Device.Count(0x10), 4u);
    EXPECT_EQ(Printer.ECRMode, 4);
}

TEST_F(Waiting, AnOpenDocumentIsWaitedForOnlyUntilItCloses)
{
    ConnectDevice();
    Hold(sim::Mode::Nonfiscal);
    ASSERT_TRUE(Succeeds(WaitForPrinting));
    EXPECT_EQ(Device.Count(0x10), 1u);

    auto waiting = std::async(std::launch::async, [&] { return Printer.Run(WaitForCheckClose); });
    ASSERT_TRUE(Device.WaitFor(0x10, 4));
    Device.Change([](sim::Device& device) { device.HeldMode.reset(); });
    EXPECT_EQ(waiting.get(), 0);
}

TEST_F(Waiting, ALostLinkIsWaitedForAsLongAsTheConnectionTimeout)
{
    ConnectDevice();
    Printer.ConnectionTimeout = 60'000;
    Device.Inject(sim::Fault::DropBefore(), {.On = 0x10, .Times = 3});
    ASSERT_TRUE(Succeeds(WaitForPrinting));

    Printer.ConnectionTimeout = 0;
    Device.Inject(sim::Fault::DropBefore(), {.On = 0x10, .Times = sim::Forever});
    EXPECT_EQ(Printer.Run(WaitForPrinting), DriverCode::NoConnection);
}

TEST_F(Waiting, AResetEndsWhatTheDeviceIsDoing)
{
    const struct
    {
        sim::Mode Mode;
        std::string Trace;
    } cases[] = {
        {sim::Mode::TestRun, "10 2B 10"},
        {sim::Mode::Nonfiscal, "10 88 10"},
        // Printing ends by itself.
        {sim::Mode::PrintingSlip, "10 10"},
    };
    ConnectDevice();
    Device.Script(0x88, [](sim::Device& device, sim::Request&) {
        device.HeldMode.reset();
        return sim::Octets{30};
    });
    for (const auto& [mode, trace] : cases)
    {
        Device.ClearRecord();
        Hold(mode, mode == sim::Mode::PrintingSlip ? 1 : 0);
        EXPECT_TRUE(Succeeds(ResetECR));
        EXPECT_EQ(Device.Trace(), trace);
    }
}

TEST_F(Waiting, AResetConfirmsTheProposedDate)
{
    ConnectDevice();
    Printer.Date = EncodeDate(2025, 3, 20);
    ASSERT_EQ(Printer.Send(Printer.Command(Cmd::SetDate).Date(Printer.Date)), 0);
    Device.ClearRecord();
    ASSERT_TRUE(Succeeds(ResetECR));
    EXPECT_EQ(Device.Trace(), "10 23 10");
    EXPECT_EQ(Device.Last(0x23), "23 | 1E 00 00 00 | 14 03 19"_hex);
}

TEST_F(Waiting, AResetReadsADocumentToItsEnd)
{
    ConnectDevice();
    ASSERT_EQ(Printer.Send(Printer.Command(Cmd::FNRequestFiscalDocumentTLV).DWord(1)), 0);
    Device.ClearRecord();
    ASSERT_TRUE(Succeeds(ResetECR));
    // The storage says that no data are left when the last block has been read.
    EXPECT_THAT(Device.Trace(), testing::AllOf(testing::StartsWith("10 FF3B FF3B"), testing::EndsWith("FF3B 10")));
    EXPECT_EQ(Device.Executed().size(), Device.Count(0xFF3B) + 2);
    EXPECT_TRUE(Device.State().Storage.Reading.empty());
    EXPECT_EQ(Printer.ECRMode, 4);
}

TEST_F(Waiting, ADeviceThatStaysInADocumentIsGivenUpAfterTenTries)
{
    ConnectDevice();
    Device.Change([](sim::Device& device) {
        device.HeldMode = sim::Mode::Nonfiscal;
        device.Storage.Begun = sim::Draft::Receipt;
    });
    Device.Script(0x88);
    EXPECT_EQ(Printer.Run(ResetECR), DriverCode::ResetFailed);
    EXPECT_EQ(Printer.ResultCodeDescription, L"Не удалось сбросить ККМ");
    EXPECT_EQ(Device.Count(0x88), 10u);
    EXPECT_THAT(Device.Trace(), testing::EndsWith("88 FF01 FF08"));
    EXPECT_EQ(Device.State().Storage.Begun, sim::Draft::None);

    Device.ClearRecord();
    Device.Inject(sim::Fault::Error(0x4F), {.On = 0x88});
    EXPECT_EQ(Printer.Run(ResetECR), 0x4F);
    EXPECT_EQ(Device.Trace(), "10 88");
}

TEST_F(Waiting, TheShortStatusCameWithVersionOnePointTwo)
{
    const std::tuple<Byte, Byte, bool> cases[] = {{1, 1, false}, {1, 2, true}, {2, 0, true}, {0, 9, false}};
    for (const auto& [major, minor, expected] : cases)
    {
        Printer.UMajorProtocolVersion = major;
        Printer.UMinorProtocolVersion = minor;
        EXPECT_EQ(Get_CapGetShortECRStatus(Printer), expected) << int(major) << "." << int(minor);
        EXPECT_EQ(Get_CapOpenCheck(Printer), expected);
    }
}

TEST_F(Waiting, ALoadedFontIsForgotten)
{
    ConnectDevice();
    ASSERT_TRUE(Succeeds(ResetFont));
    EXPECT_EQ(Device.Last(), "FE 0A 00 00 00 00"_hex);
}

} // namespace
} // namespace tovex::test
