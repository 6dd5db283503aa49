#include "engine/operations/ibm_status.h"
#include "engine/property_views.h"
#include "platform/text.h"
#include "support/engine/engine_test.h"
#include "support/foundation/captured_log.h"

namespace tovex::test
{
namespace
{

class IBMStatus : public EngineTest
{
protected:
    IBMStatus() : EngineTest(sim::Profile::Classic()) {}
};

TEST_F(IBMStatus, TheFullStatusBringsCountersAndTheLog)
{
    ConnectDevice();
    const CapturedLog log;
    ASSERT_TRUE(Succeeds(GetIBMStatus));
    EXPECT_EQ(Device.Last(), "D0 | 1E 00 00 00"_hex);
    EXPECT_EQ(Printer.IBMStatusByte1, 0x01);
    EXPECT_EQ(Printer.IBMLastReturnBuyReceiptNumber, 4);
    EXPECT_EQ(Get_IBMSessionDateTime(Printer), EncodeDateTime({2025, 3, 5, 9, 0, 0}));
    EXPECT_TRUE(Contains(log.Text(), L"IBM Open session Date: 05.03.25"));
    EXPECT_TRUE(Contains(log.Text(), L" [+] Serialized"));

    Device.Change([](sim::Device& device) { device.Paper = sim::Submode::NoPaper; });
    ASSERT_TRUE(Succeeds(GetShortIBMStatus));
    EXPECT_EQ(Printer.IBMStatusByte1, 0x41);
    EXPECT_TRUE(Contains(log.Text(), L" [+] Cash receipt print error"));
    ASSERT_TRUE(Succeeds(GetECRPrinterStatus));
    EXPECT_EQ(Printer.PrinterStatus, 1);
}

TEST_F(IBMStatus, TaxReportsArePrinted)
{
    ConnectDevice();
    Printer.Password = 30;
    ASSERT_TRUE(Succeeds(PrintTaxReport));
    ASSERT_TRUE(Succeeds(PrintOperationalTaxReport));
    EXPECT_EQ(Device.Last(), "E8 | 1E 00 00 00"_hex);
    EXPECT_EQ(Device.Trace(), "43 E8");
}

TEST_F(IBMStatus, TheDocumentBracketsOnlyClearTheResult)
{
    ConnectDevice();
    Printer.SetResult(0x33, L"earlier");
    EXPECT_TRUE(Succeeds(BeginDocument));
    EXPECT_EQ(Printer.ResultCode, 0);
    Printer.SetResult(0x33, L"earlier");
    EXPECT_TRUE(Succeeds(EndDocument));
    EXPECT_EQ(Printer.ResultCode, 0);
    EXPECT_TRUE(Device.Received().empty());
}

} // namespace
} // namespace tovex::test
