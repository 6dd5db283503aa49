#include "engine/operations/slip_documents.h"
#include "engine/property_views.h"
#include "support/engine/engine_test.h"

namespace tovex::test
{
namespace
{

class SlipDocuments : public EngineTest
{
protected:
    SlipDocuments() : EngineTest(sim::Profile::Classic()) {}

    static sim::Octets Zeros(std::size_t count) { return sim::Octets(std::vector<std::uint8_t>(count, 0)); }
    static sim::Octets Head(const sim::Octets& command, std::size_t count)
    {
        return sim::OctetView(command).first(std::min(count, command.size()));
    }
};

TEST_F(SlipDocuments, AReceiptIsOpenedFilledAndClosedWithItsLayouts)
{
    ConnectDevice();
    Printer.CheckType = 0;
    // Every byte of the copies and header blocks its own value, so that the order shows.
    Printer.CopyType = 0x01;
    Printer.NumberOfCopies = 0x02;
    Printer.CopyOffset1 = 0x03;
    Printer.CopyOffset5 = 0x07;
    Printer.ClicheFont = 0x11;
    Printer.KPKFont = 0x14;
    Printer.FMStringNumber = 0x18;
    Printer.ClicheOffset = 0x19;
    Printer.FMOffset = 0x1D;
    ASSERT_TRUE(Succeeds(OpenFiscalSlipDocument));
    EXPECT_EQ(Device.Last(),
              "70 | 1E 00 00 00 | 00 | 01 02 03 00 00 00 07 | 11 00 00 14 00 00 00 18 19 00 00 00 1D"_hex);
    const int opened = Printer.DocumentNumber;

    Printer.QuantityFormat = 0x21;
    Printer.DepartmentOffset = 0x35;
    Printer.OperationBlockFirstString = 3;
    Printer.Quantity = 2;
    Printer.Price = 12.34_rub;
    Printer.Department = 1;
    Printer.Tax1 = 2;
    Printer.StringForPrinting = L"Молоко 1 л";
    ASSERT_TRUE(Succeeds(RegistrationOnSlipDocument));
    EXPECT_EQ(Device.Last(), "72 | 1E 00 00 00 | 21"_hex + Zeros(19) +
                                 "35 | 03 | D0 07 00 00 00 | D2 04 00 00 00 | 01 | 02 00 00 00"_hex +
                                 sim::Octets().Text("Молоко 1 л") + Zeros(30));

    Printer.Summ1 = 0.34_rub;
    Printer.StringForPrinting = L"Скидка";
    ASSERT_TRUE(Succeeds(DiscountOnSlipDocument));
    EXPECT_EQ(Head(Device.Last(), 30), "74 | 1E 00 00 00"_hex + Zeros(12) +
                                           "00 | 03 | 22 00 00 00 00 | 02 00 00 00"_hex + sim::Octets().Text("Ск"));

    Printer.Summ1 = 30_rub;
    Printer.Summ2 = 0_rub;
    Printer.DiscountOnCheck = 0;
    Printer.Summ1NameFont = 0x41;
    Printer.DiscountOnCheckSumOffset = 0x42;
    Printer.StringForPrinting = L"";
    ASSERT_TRUE(Succeeds(CloseCheckOnSlipDocument));
    sim::Octets layout = Zeros(110);
    layout[21] = 0x41;
    layout[109] = 0x42;
    EXPECT_EQ(Device.Last(),
              "76 | 1E 00 00 00"_hex + layout +
                  "03 | B8 0B 00 00 00 | 00 00 00 00 00 | 00 00 00 00 00 | 00 00 00 00 00 | 00 00 | 02 00 00 00"_hex +
                  Zeros(40));
    // 24.68 less 0.34 of discount, paid with 30.
    EXPECT_EQ(Printer.Change, 5.66_rub);
    EXPECT_EQ(Printer.DocumentNumber, opened);
}

TEST_F(SlipDocuments, TheStandardFormsLeaveTheLayoutToTheDevice)
{
    ConnectDevice();
    Printer.CheckType = 2;
    Printer.CopyType = 1;
    ASSERT_TRUE(Succeeds(OpenStandardFiscalSlipDocument));
    EXPECT_EQ(Device.Last(), "71 | 1E 00 00 00 | 02 | 01 00 00 00 00 00 00"_hex);

    Printer.OperationBlockFirstString = 1;
    Printer.Quantity = 1;
    Printer.Price = 100_rub;
    Printer.Department = 2;
    Printer.Tax1 = 0;
    Printer.StringForPrinting = std::wstring(300, L'х');
    ASSERT_TRUE(Succeeds(StandardRegistrationOnSlipDocument));
    // The text takes what the 253 bytes of a request leave beside its 21 bytes of fields.
    EXPECT_EQ(Device.Last().size(), 253u);
    EXPECT_EQ(Head(Device.Last(), 21),
              "73 | 1E 00 00 00 | 01 | E8 03 00 00 00 | 10 27 00 00 00 | 02 | 00 00 00 00"_hex);

    Printer.Summ1 = 5_rub;
    Printer.StringForPrinting = L"Надбавка";
    ASSERT_TRUE(Succeeds(StandardChargeOnSlipDocument));
    EXPECT_EQ(Head(Device.Last(), 16), "75 | 1E 00 00 00 | 01 | 01 | F4 01 00 00 00 | 00 00 00 00"_hex);

    Printer.Summ1 = 100_rub;
    Printer.Summ4 = 10_rub;
    Printer.StringForPrinting = L"";
    ASSERT_TRUE(Succeeds(StandardCloseCheckOnSlipDocument));
    EXPECT_EQ(
        Head(Device.Last(), 32),
        "77 | 1E 00 00 00 | 01 | 10 27 00 00 00 | 00 00 00 00 00 | 00 00 00 00 00 | E8 03 00 00 00 | 00 00 | 00 00 00 00"_hex);
    EXPECT_EQ(Printer.Change, 5_rub);
}

TEST_F(SlipDocuments, TheSheetIsConfiguredFilledPrintedAndEjected)
{
    ConnectDevice();
    Set_SlipStringIntervals(Printer, Bytes{0x10, 0x11, 0x12, 0x13});
    Set_SlipStringIntervals(Printer, Bytes{1, 2, 3});
    EXPECT_EQ(Get_SlipStringIntervals(Printer).size(), 199u);
    Printer.SlipDocumentWidth = 0x0102;
    Printer.SlipDocumentLength = 0x0304;
    Printer.PrintingAlignment = 1;
    ASSERT_TRUE(Succeeds(ConfigureSlipDocument));
    // Every line has the spacing that the settings give it, 24 dots, until it is told another.
    sim::Octets intervals(std::vector<std::uint8_t>(199, 24));
    intervals[0] = 1;
    intervals[1] = 2;
    intervals[2] = 3;
    intervals[3] = 0x13;
    EXPECT_EQ(Device.Last(), "78 | 1E 00 00 00 | 02 01 | 04 03 | 01"_hex + intervals);

    Printer.SlipEqualStringIntervals = 24;
    ASSERT_TRUE(Succeeds(ConfigureGeneralSlipDocument));
    EXPECT_EQ(Device.Last(), "7E | 1E 00 00 00 | 02 01 | 04 03 | 01 | 18"_hex);

    Printer.StringNumber = 5;
    Printer.StringForPrinting = std::wstring(250, L'a');
    ASSERT_TRUE(Succeeds(FillSlipDocumentWithUnfiscalInfo));
    EXPECT_EQ(Device.Last(), "7A | 1E 00 00 00 | 05"_hex + sim::Octets().Text(std::string(247, 'a')));
    ASSERT_TRUE(Succeeds(ClearSlipDocumentBufferString));
    EXPECT_EQ(Device.Last(), "7B | 1E 00 00 00 | 05"_hex);

    Printer.IsClearUnfiscalInfo = true;
    Printer.InfoType = 2;
    ASSERT_TRUE(Succeeds(PrintSlipDocument));
    EXPECT_EQ(Device.Last(), "7D | 1E 00 00 00 | 00 | 02"_hex);
    Printer.IsClearUnfiscalInfo = false;
    ASSERT_TRUE(Succeeds(PrintSlipDocument));
    EXPECT_EQ(Device.Last(), "7D | 1E 00 00 00 | 01 | 02"_hex);

    Printer.EjectDirection = 1;
    ASSERT_TRUE(Succeeds(EjectSlipDocument));
    EXPECT_EQ(Device.Last(), "2A | 1E 00 00 00 | 01"_hex);
    ASSERT_TRUE(Succeeds(ConfigureStandardSlipDocument));
    ASSERT_TRUE(Succeeds(ClearSlipDocumentBuffer));
    EXPECT_EQ(Device.Trace(), "78 7E 7A 7B 7D 7D 2A 79 7C");
}

TEST_F(SlipDocuments, ArgumentsOutOfRangeSendNothing)
{
    ConnectDevice();
    Printer.EjectDirection = 256;
    EXPECT_TRUE(Rejects(EjectSlipDocument, L"EjectDirection"));
    Printer.InfoType = -1;
    EXPECT_TRUE(Rejects(PrintSlipDocument, L"InfoType"));
    Printer.SlipEqualStringIntervals = 300;
    Printer.SlipDocumentWidth = 70000;
    EXPECT_TRUE(Rejects(ConfigureGeneralSlipDocument, L"SlipEqualStringIntervals"));
    EXPECT_TRUE(Rejects(ConfigureSlipDocument, L"SlipWidth"));
    Printer.OperationBlockFirstString = 256;
    EXPECT_TRUE(Rejects(StandardDiscountOnSlipDocument, L"OperationBlockFirstString"));
    Printer.OperationBlockFirstString = 1;
    Printer.Tax3 = 256;
    EXPECT_TRUE(Rejects(CloseCheckOnSlipDocument, L"Tax3"));
    Printer.CheckType = 256;
    EXPECT_TRUE(Rejects(OpenFiscalSlipDocument, L"CheckType"));
}

TEST_F(SlipDocuments, ADeviceErrorComesBackAsTheResult)
{
    ConnectDevice();
    Printer.StringForPrinting = L"x";
    // Nothing is open yet.
    EXPECT_EQ(Printer.Run(StandardRegistrationOnSlipDocument), 0x55);
    EXPECT_FALSE(Printer.ResultCodeDescription.empty());
}

} // namespace
} // namespace tovex::test
