#include "engine/operations/vat20_receipts.h"
#include "support/engine/engine_test.h"

namespace tovex::test
{
namespace
{

class Vat20Receipts : public EngineTest
{
protected:
    static constexpr int Repeats = 5;

    void SetUp() override
    {
        ConnectDevice();
        Printer.AutoOpenSession = true;
        Printer.Password = 30;
    }

    void OpenShift()
    {
        Device.Change([](sim::Device& device) {
            device.Shift.IsOpen = true;
            device.Shift.OpenedAt = device.Clock.Now();
        });
    }

    bool SwitchedToVat20() const { return Device.State().Tables.Number(17, 1, 69) == 1; }
};

TEST_F(Vat20Receipts, TheSessionIsOpenedThenTheRateSwitchedThenTheReceiptOpened)
{
    Printer.CheckType = 2;
    ASSERT_TRUE(Succeeds(OpenCheckNDS20));
    const std::string trace = Device.Trace();
    const std::size_t opening = trace.find("E0"), writing = trace.rfind("1E"), receipt = trace.find("8D");
    ASSERT_NE(receipt, std::string::npos);
    EXPECT_LT(opening, writing);
    EXPECT_LT(writing, receipt);
    EXPECT_EQ(Device.Last(0x1E), "1E | 1E 00 00 00 | 11 01 00 45 01"_hex);
    EXPECT_EQ(Device.Last(0x8D), "8D | 1E 00 00 00 | 02"_hex);
    EXPECT_TRUE(SwitchedToVat20());
    ASSERT_TRUE(Device.State().OpenReceipt);
    EXPECT_EQ(Device.State().OpenReceipt->Kind, sim::ReceiptKind{2});
    EXPECT_FALSE(Device.State().OpenReceipt->IsCorrection);
}

TEST_F(Vat20Receipts, ACorrectionReceiptCarriesItsFlagInTheType)
{
    OpenShift();
    Printer.CheckType = 2;
    ASSERT_TRUE(Succeeds(FNOpenCheckCorrectionNDS20));
    EXPECT_EQ(Device.Trace().find("E0"), std::string::npos);
    EXPECT_EQ(Device.Last(0x8D), "8D | 1E 00 00 00 | 82"_hex);
    ASSERT_TRUE(Device.State().OpenReceipt);
    EXPECT_TRUE(Device.State().OpenReceipt->IsCorrection);
}

TEST_F(Vat20Receipts, ADeviceWithoutTheSettingStillOpensTheReceipt)
{
    OpenShift();
    // A table write is sent again after a refusal.
    Device.Inject(sim::Fault::Error(0x33), {.On = 0x1E, .Times = Repeats});
    ASSERT_TRUE(Succeeds(OpenCheckNDS20));
    EXPECT_EQ(Device.Count(0x8D), 1u);
    EXPECT_FALSE(SwitchedToVat20());
}

TEST_F(Vat20Receipts, AnyOtherFailureEndsTheChainAndIsTheResult)
{
    Device.Inject(sim::Fault::Error(0x72), {.On = 0xE0});
    EXPECT_EQ(Printer.Run(OpenCheckNDS20), 0x72);
    EXPECT_EQ(Device.Count(0x8D), 0u);
    EXPECT_FALSE(SwitchedToVat20());

    OpenShift();
    Device.Inject(sim::Fault::Error(0x7A), {.On = 0x1E, .Times = Repeats});
    EXPECT_EQ(Printer.Run(FNOpenCheckCorrectionNDS20), 0x7A);
    EXPECT_EQ(Device.Count(0x8D), 0u);
    Device.ClearFaults();

    Device.Inject(sim::Fault::Error(0x4A), {.On = 0x8D});
    EXPECT_EQ(Printer.Run(OpenCheckNDS20), 0x4A);
    EXPECT_FALSE(Device.State().OpenReceipt);

    Printer.CheckType = 256;
    EXPECT_TRUE(Rejects(OpenCheckNDS20, L"CheckType"));
    EXPECT_TRUE(Rejects(FNOpenCheckCorrectionNDS20, L"CheckType"));
}

} // namespace
} // namespace tovex::test
