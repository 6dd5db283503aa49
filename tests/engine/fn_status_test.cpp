#include "engine/operations/fn_corrections.h"
#include "engine/operations/fn_receipts.h"
#include "engine/operations/fn_status.h"
#include "support/engine/engine_test.h"

namespace tovex::test
{
namespace
{

class FNStatus : public EngineTest
{
protected:
    void PrepareItem()
    {
        Printer.CheckType = 1;
        Printer.Quantity = 1;
        Printer.Price = 5_rub;
        Printer.StringForPrinting = L"Чай";
    }
};

TEST_F(FNStatus, SendsEachRequestAsTheDeviceNamesIt)
{
    ConnectDevice();
    Printer.DocumentNumber = 1;
    Printer.RegistrationNumber = 1;
    Printer.CheckType = 2;
    const std::pair<int (*)(TFiscalPrinter&), sim::Octets> cases[] = {
        {FNGetStatus, "FF 01 | 1E 00 00 00"_hex},
        {FNGetSerial, "FF 02 | 1E 00 00 00"_hex},
        {FNGetExpirationTime, "FF 03 | 1E 00 00 00"_hex},
        {FNGetVersion, "FF 04 | 1E 00 00 00"_hex},
        {FNGetFiscalizationResult, "FF 09 | 1E 00 00 00"_hex},
        {FNGetFiscalizationResult2, "FF 09 | 1E 00 00 00"_hex},
        {FNFindDocument, "FF 0A | 1E 00 00 00 | 01 00 00 00"_hex},
        {FNGetInfoExchangeStatus, "FF 39 | 1E 00 00 00"_hex},
        {FNGetOFDTicketByDocNumber, "FF 3C | 1E 00 00 00 | 01 00 00 00"_hex},
        {FNGetUnconfirmedDocCount, "FF 3F | 1E 00 00 00"_hex},
        {FNGetCurrentSessionParams, "FF 40 | 1E 00 00 00"_hex},
        {FNGetFiscalizationResultByNumber, "FF 4C | 1E 00 00 00 | 01"_hex},
        {FNCountersSync, "FF 62 | 1E 00 00 00"_hex},
        {FNGetFreeMemoryResource, "FF 63 | 1E 00 00 00"_hex},
        {RebootKKT, "FE F3 | 00 00 00 00"_hex},
        {FNGetNonClearableSumm, "FE F4 | 00 00 00 00"_hex},
        {FNGetNonClearableSummEx, "FE F4 | 02 | 00 00 00"_hex},
        {FNBeginOpenSession, "FF 41 | 1E 00 00 00"_hex},
        {FNCancelDocument, "FF 08 | 1E 00 00 00"_hex},
    };
    for (const auto& [operation, sent] : cases)
    {
        // Several answers carry a document number of their own.
        Printer.DocumentNumber = 1;
        Device.ClearRecord();
        EXPECT_TRUE(Succeeds(operation));
        ASSERT_EQ(Device.Received().size(), 1u);
        EXPECT_EQ(Device.Received()[0], sent);
    }
    EXPECT_EQ(Printer.SerialNumber, L"9999078900001234");
}

TEST_F(FNStatus, OpensAndClosesTheSessionByTheStoragesMembers)
{
    ConnectDevice();
    ASSERT_TRUE(Succeeds(FNOpenSession));
    EXPECT_TRUE(Device.State().Shift.IsOpen);
    ASSERT_TRUE(Succeeds(FNCloseSession));
    EXPECT_EQ(Device.Last(0x41), "41 | 1E 00 00 00"_hex);
    EXPECT_FALSE(Device.State().Shift.IsOpen);
}

TEST_F(FNStatus, AnswersTheMembersThatHaveNoCommand)
{
    ConnectDevice();
    ASSERT_TRUE(Succeeds(FNBeginFiscalization));
    ASSERT_TRUE(Succeeds(FNFiscalization));
    EXPECT_TRUE(Device.Received().empty());
}

TEST_F(FNStatus, FindsTheDocumentThatTheHostAskedForWhenTheSumFactorIsReadFirst)
{
    // The sum factor comes with the full status, which carries a document number of its own.
    Device.Change([](sim::Device& d) { d.DocumentNumber = 77; });
    Printer.DocumentNumber = 1;
    ASSERT_TRUE(Succeeds(FNFindDocument));
    EXPECT_THAT(Device.Trace(), testing::HasSubstr("11"));
    EXPECT_EQ(Device.Last(0xFF0A), "FF 0A | 1E 00 00 00 | 01 00 00 00"_hex);
}

TEST_F(FNStatus, ChecksTheArgumentsOfTheServiceRequests)
{
    ConnectDevice();
    Printer.CheckType = 6;
    EXPECT_TRUE(Rejects(FNGetNonClearableSummEx, L"CheckType"));
    Printer.CheckType = -1;
    EXPECT_TRUE(Rejects(FNGetNonClearableSummEx, L"CheckType"));

    // The plain request after the extended one must not be decoded as the extended one.
    Printer.CheckType = 1;
    ASSERT_TRUE(Succeeds(FNGetNonClearableSummEx));
    EXPECT_EQ(Printer.FECode, 0xF4FF);
    ASSERT_TRUE(Succeeds(FNGetNonClearableSumm));
    EXPECT_EQ(Printer.FECode, 0xF4);

    Device.Script(0xFEF2, "00 2A 00 00 00"_hex);
    Printer.URL = L"ofd.example";
    ASSERT_TRUE(Succeeds(Ping));
    EXPECT_EQ(Device.Last(0xFEF2), sim::Octets("FE F2"_hex).Text("ofd.example"));

    Device.Script(0x0E);
    Printer.RNM = L"0123456789";
    ASSERT_TRUE(Succeeds(WriteRNMTj));
    EXPECT_EQ(Device.Last(0x0E), "0E | 1E 00 00 00 | 30 31 32 33 34 35 36 37 38 39 | 00 00 00 00 00 00"_hex);
}

TEST_F(FNStatus, ReadsTheSerialNumberFromTheStoragesTable)
{
    ConnectDevice();
    ASSERT_TRUE(Succeeds(ReadSerialNumber));
    EXPECT_EQ(Device.Last(0x1F), "1F | 1E 00 00 00 | 12 | 01 00 | 01"_hex);
    EXPECT_EQ(Printer.SerialNumber, L"0000000012345678");
}

TEST_F(FNStatus, OpensAClosedSessionBeforeTheFirstItem)
{
    ConnectDevice();
    PrepareItem();
    Printer.AutoOpenSession = true;
    ASSERT_TRUE(Succeeds(FNOperation));
    EXPECT_TRUE(Device.State().Shift.IsOpen);
    const std::string trace = Device.Trace();
    EXPECT_LT(trace.find("E0"), trace.find("FF46"));
    EXPECT_EQ(trace.substr(0, 3), "10 ");

    // Now the session is open, and the item follows the status alone.
    Device.ClearRecord();
    ASSERT_TRUE(Succeeds(FNOperation));
    EXPECT_EQ(Device.Trace(), "10 FF46");
}

TEST_F(FNStatus, ABadArgumentOpensNoSession)
{
    ConnectDevice();
    PrepareItem();
    Printer.AutoOpenSession = true;
    Printer.Quantity = -1;
    EXPECT_TRUE(Rejects(FNOperation, L"Quantity"));
    PrepareItem();
    Printer.DiscountValue = -1_rub;
    EXPECT_TRUE(Rejects(FNDiscountOperation, L"DiscountValue"));
    EXPECT_TRUE(Rejects(FNDiscountTaxOperation, L"DiscountValue"));

    // Arguments that only the command's own fields can refuse are refused before the session too.
    PrepareItem();
    Printer.Price = 20'000'000'000_rub;
    EXPECT_TRUE(Rejects(FNOperation, L"Price"));
    PrepareItem();
    Printer.DiscountValue = 0_rub;
    Printer.StringForPrinting = std::wstring(230, L'ч');
    EXPECT_TRUE(Rejects(FNDiscountOperation, L"StringForPrinting"));
    Printer.Summ1 = 20'000'000'000_rub;
    EXPECT_TRUE(Rejects(FNBuildCorrectionReceipt, L"Summ1"));
    Printer.Summ1 = 0_rub;
    Printer.Summ18 = 20'000'000'000_rub;
    EXPECT_TRUE(Rejects(FNBuildCorrectionReceipt2, L"Summ18"));
    EXPECT_FALSE(Device.State().Shift.IsOpen);
}

TEST_F(FNStatus, AnOpeningThatTheDeviceCannotDoLetsTheItemGoOn)
{
    ConnectDevice();
    PrepareItem();
    Printer.AutoOpenSession = true;
    Device.Inject(sim::Fault::ErrorAfter(0x37), {.On = 0xE0});
    ASSERT_TRUE(Succeeds(FNOperation));
    EXPECT_EQ(Device.Count(0xFF46), 1u);
}

TEST_F(FNStatus, AnyOtherFailureOfTheOpeningEndsTheOperation)
{
    ConnectDevice();
    PrepareItem();
    Printer.AutoOpenSession = true;
    for (const sim::Code failing : {0x10, 0xE0})
    {
        Device.ClearRecord();
        Device.Inject(sim::Fault::Error(0x4F), {.On = failing, .Times = sim::Forever});
        EXPECT_EQ(Printer.Run(FNOperation), 0x4F);
        EXPECT_EQ(Device.Count(0xFF46), 0u);
        Device.ClearFaults();
    }
    EXPECT_FALSE(Device.State().Shift.IsOpen);
    // Off, nothing is asked before the item, which the device then refuses.
    Printer.AutoOpenSession = false;
    Device.ClearRecord();
    EXPECT_NE(Printer.Run(FNOperation), 0);
    EXPECT_EQ(Device.Trace(), "FF46");
}

} // namespace
} // namespace tovex::test
