#include "engine/operations/fn_receipts.h"
#include "engine/operations/session_opening.h"
#include "support/engine/engine_test.h"
#include "support/foundation/captured_log.h"

namespace tovex::test
{
namespace
{

using testing::HasSubstr;

// The bytes of a command from an offset on.
sim::Octets Part(const sim::Octets& command, std::size_t offset, std::size_t count = std::dynamic_extent)
{
    return sim::Octets(sim::OctetView(command).subspan(offset, count));
}

sim::Octets Password()
{
    return "1E 00 00 00"_hex;
}

class FNReceipts : public EngineTest
{
protected:
    explicit FNReceipts(const sim::Profile& profile = sim::Profile::Ffd12()) : EngineTest(profile) {}

    // With the session open, and no status asked for before each item.
    void OpenShift()
    {
        ConnectDevice();
        ASSERT_TRUE(Succeeds(OpenSession));
        Printer.AutoOpenSession = false;
        Device.ClearRecord();
    }

    void Item(std::wstring_view name, Currency price, double quantity = 1)
    {
        Printer.CheckType = 1;
        Printer.Quantity = quantity;
        Printer.Price = price;
        Printer.StringForPrinting = name;
    }

    sim::Octets Sent(sim::Code code) const { return Device.Last(code); }
};

TEST(TaxBits, NameOneTaxOfEitherSet)
{
    const std::pair<int, Byte> cases[] = {{0, 0x00}, {1, 0x01}, {6, 0x20}, {7, 0x81}, {10, 0x88}, {11, 0x00}, {-1, 0}};
    for (const auto& [tax, bits] : cases)
        EXPECT_EQ(TaxBits(tax), bits) << tax;
}

TEST_F(FNReceipts, SellsItemsAndClosesWithMixedPaymentsToTheKopeck)
{
    OpenShift();
    Item(L"Bread", 10.99_rub, 1.5);
    Printer.Tax1 = 7;
    Printer.Department = 2;
    Printer.PaymentTypeSign = 4;
    Printer.PaymentItemSign = 1;
    ASSERT_TRUE(Succeeds(FNOperation));
    EXPECT_EQ(Sent(0xFF46), sim::Octets("FF 46"_hex)
                                .Add(Password())
                                .Add("01 | 60 E3 16 00 00 00 | 4B 04 00 00 00 | FF FF FF FF FF | FF FF FF FF FF"_hex)
                                .Add("81 | 02 | 04 | 01"_hex)
                                .Text("Bread"));

    // The sum and the tax as the host states them.
    Item(L"Tea", 5_rub);
    Printer.Summ1Enabled = true;
    Printer.Summ1 = 5_rub;
    Printer.TaxValueEnabled = true;
    Printer.TaxValue = 0.83_rub;
    ASSERT_TRUE(Succeeds(FNOperation));
    EXPECT_EQ(Part(Sent(0xFF46), 18, 10), "F4 01 00 00 00 | 53 00 00 00 00"_hex);

    // 16.485 rounds to 16.49, so the receipt is 21.49: 15 by card, 6.49 of the 10 in cash.
    Printer.Summ1 = 10_rub;
    Printer.Summ2 = 15_rub;
    Printer.TaxType = 1;
    Printer.StringForPrinting = L"Thank you";
    Device.ClearRecord();
    const CapturedLog log;
    ASSERT_TRUE(Succeeds(FNCloseCheckEx));
    EXPECT_EQ(Device.Trace(), "11 FF45");
    // The log has the command, but not the password that follows its code.
    EXPECT_THAT(log.Text(), HasSubstr(L"FNCloseCheckEx: FF 45 E8 03 00 00 00 DC 05 00 00 00"));
    const sim::Octets close = Sent(0xFF45);
    ASSERT_EQ(close.size(), 118u + 9);
    EXPECT_EQ(Part(close, 6, 10), "E8 03 00 00 00 | DC 05 00 00 00"_hex);
    EXPECT_EQ(close[117], 1);
    EXPECT_EQ(Printer.Change, 3.51_rub);
    const sim::Receipt& receipt = Device.State().Shift.Receipts.back();
    EXPECT_EQ(receipt.Total(), 2149);
    EXPECT_THAT(Device.Tape(), HasSubstr("Thank you"));
}

TEST_F(FNReceipts, CutsLongNamesToTheirFields)
{
    OpenShift();
    const std::wstring name(200, L'x');
    Item(name, 1_rub);
    ASSERT_TRUE(Succeeds(FNOperation));
    EXPECT_EQ(Sent(0xFF46).size(), 32u + 128);
    Printer.Summ1 = 1_rub;
    Printer.StringForPrinting = name;
    ASSERT_TRUE(Succeeds(FNCloseCheckEx));
    EXPECT_EQ(Sent(0xFF45).size(), 118u + 64);
}

TEST_F(FNReceipts, ClosesInTheLongFormWhereTheFirmwareHasIt)
{
    OpenShift();
    Printer.AddTaxesEnabled = true;
    Printer.TaxValue7 = 1_rub;
    Printer.TaxValue10 = 0.02_rub;
    const std::pair<std::string, std::size_t> cases[] = {{"C2", 202}, {"C1", 118 + 2}, {"D3", 118 + 2}};
    for (const auto& [firmware, size] : cases)
    {
        Device.Change([&](sim::Device& d) { d.Model.Firmware = firmware; });
        Item(L"Milk", 1_rub);
        ASSERT_TRUE(Succeeds(FNOperation));
        Printer.Summ1 = 1_rub;
        Printer.StringForPrinting = L"ok";
        ASSERT_TRUE(Succeeds(FNCloseCheckEx));
        const sim::Octets close = Sent(0xFF45);
        ASSERT_EQ(close.size(), size) << firmware;
        if (size == 202)
        {
            EXPECT_EQ(Part(close, 118, 64), sim::Octets().Field("ok", 64, ' '));
            EXPECT_EQ(Part(close, 182), "64 00 00 00 00 | 00 00 00 00 00 | 00 00 00 00 00 | 02 00 00 00 00"_hex);
        }
    }
}

TEST_F(FNReceipts, ACloseIsBuiltOnlyAfterTheStatusAndFromValidAmounts)
{
    OpenShift();
    Item(L"Milk", 1_rub);
    ASSERT_TRUE(Succeeds(FNOperation));
    Device.Inject(sim::Fault::Error(0x4F), {.On = 0x11, .Times = sim::Forever});
    EXPECT_EQ(Printer.Run(FNCloseCheckEx), 0x4F);
    Device.ClearFaults();
    EXPECT_EQ(Device.Count(0xFF45), 0u);
    Printer.Summ3 = -1_rub;
    EXPECT_TRUE(Rejects(FNCloseCheckEx, L"Summ3"));
    Printer.Summ3 = 0_rub;
    Printer.TaxValue5 = -0.01_rub;
    EXPECT_TRUE(Rejects(FNCloseCheckEx, L"TaxValue5"));
    // Taxes 7 to 10 only where they could be sent.
    Printer.TaxValue5 = 0_rub;
    Printer.TaxValue8 = -1_rub;
    Printer.Summ1 = 1_rub;
    ASSERT_TRUE(Succeeds(FNCloseCheckEx));
    Printer.AddTaxesEnabled = true;
    EXPECT_TRUE(Rejects(FNCloseCheckEx, L"TaxValue8"));

    Printer.Quantity = -0.001;
    EXPECT_TRUE(Rejects(FNOperation, L"Quantity"));
    Printer.Quantity = 1;
    Printer.Summ1Enabled = true;
    Printer.Summ1 = -1_rub;
    EXPECT_TRUE(Rejects(FNOperation, L"Summ1"));
}

TEST_F(FNReceipts, SendsTheItemsTagsAfterItAndStopsAtTheFirstRefusal)
{
    OpenShift();
    Item(L"Cheese", 3_rub);
    Printer.MeasureUnit = 11;
    Printer.DivisionalQuantity = true;
    Printer.Numerator = L"1";
    Printer.Denominator = L"3";
    Printer.PaymentItemSign = 33;
    Printer.ProductAssignedStatus = 2;
    ASSERT_TRUE(Succeeds(FNOperation));
    EXPECT_EQ(Device.Trace(), "FF46 FF4D FF4D FF4D FF4D");
    EXPECT_EQ(Part(Sent(0xFF46), 7, 6), "40 42 0F 00 00 00"_hex);
    const std::vector<sim::Octets> tags = Device.Executed(0xFF4D);
    EXPECT_EQ(tags[0], sim::Octets("FF 4D"_hex).Add(Password()).Add("3C 08 01 00 0B"_hex));
    EXPECT_EQ(Part(tags[1], 6, 2), "0D 05"_hex);
    EXPECT_EQ(Part(tags[2], 6, 2), "0E 05"_hex);
    EXPECT_EQ(tags[3], sim::Octets("FF 4D"_hex).Add(Password()).Add("3E 08 01 00 02"_hex));

    // Not a marked item: no status.
    Printer.MeasureUnit = 0;
    Printer.DivisionalQuantity = false;
    Printer.PaymentItemSign = 34;
    Device.ClearRecord();
    ASSERT_TRUE(Succeeds(FNOperation));
    EXPECT_EQ(Device.Trace(), "FF46");

    // The item stands, and the refused tag is the result.
    Printer.DivisionalQuantity = true;
    Printer.Numerator = L"one";
    Device.ClearRecord();
    EXPECT_EQ(Printer.Run(FNOperation), DriverCode::Unknown);
    EXPECT_EQ(Device.Trace(), "FF46");
}

class BrunvelStorageReceipts : public FNReceipts
{
protected:
    BrunvelStorageReceipts() : FNReceipts(sim::Profile::Ffd12().With(sim::Capability::Brunvel)) {}
};

TEST_F(BrunvelStorageReceipts, SendsTheTagsBeforeTheItem)
{
    OpenShift();
    Item(L"Cheese", 3_rub);
    Printer.MeasureUnit = 11;
    ASSERT_TRUE(Succeeds(FNOperation));
    EXPECT_EQ(Device.Trace(), "FF4D FF46");

    Device.Inject(sim::Fault::Error(0x33), {.On = 0xFF4D});
    Device.ClearRecord();
    EXPECT_EQ(Printer.Run(FNOperation), 0x33);
    EXPECT_EQ(Device.Count(0xFF46), 0u);
}

TEST_F(FNReceipts, FitsTheTextsOfTheDiscountedItems)
{
    OpenShift();
    Item(L"Soap", 2_rub, 2);
    Printer.DiscountValue = 0.5_rub;
    Printer.ChargeValue = 0.1_rub;
    Printer.TaxValue = 0.3_rub;
    Printer.Tax1 = 2;
    Printer.BarCode = L"123456789";
    Printer.DiscountName = L"Card";
    Printer.ItemNameLength = 3;
    ASSERT_TRUE(Succeeds(FNDiscountOperation));
    EXPECT_EQ(Sent(0xFF0D), sim::Octets("FF 0D"_hex)
                                .Add(Password())
                                .Add("01 | D0 07 00 00 00 | C8 00 00 00 00 | 32 00 00 00 00 | 0A 00 00 00 00"_hex)
                                .Add("00 | 02 | 15 CD 5B 07 00"_hex)
                                .Text("Soa")
                                .U8(0)
                                .Text("Card")
                                .U8(0));

    // Protocol 1 cannot frame more than 255 bytes.
    Printer.ItemNameLength = 0;
    Printer.StringForPrinting = std::wstring(250, L'z');
    EXPECT_TRUE(Rejects(FNDiscountOperation, L"StringForPrinting"));

    // FF44h takes its text in exactly 215 bytes, cut or filled up, and no cut to ItemNameLength.
    for (const std::size_t length : {4u, 214u, 215u, 300u})
    {
        Printer.StringForPrinting = std::wstring(length, L'y');
        ASSERT_TRUE(Succeeds(FNDiscountTaxOperation));
        const sim::Octets sent = Sent(0xFF44);
        ASSERT_EQ(sent.size(), 39u + 215) << length;
        EXPECT_EQ(Part(sent, 27, 5), "1E 00 00 00 00"_hex);
        EXPECT_EQ(sent[39 + std::min<std::size_t>(length, 215) - 1], 'y');
        if (length < 215)
        {
            EXPECT_EQ(sent.back(), 0);
        }
    }

    Printer.StringForPrinting = L"Bonus";
    ASSERT_TRUE(Succeeds(FNDiscountChargeRN));
    EXPECT_EQ(Sent(0xFF4B),
              sim::Octets("FF 4B"_hex).Add(Password()).Add("32 00 00 00 00 | 0A 00 00 00 00 | 02"_hex).Text("Bonus"));
}

TEST_F(FNReceipts, PutsTheAddressesIntoTheOpenReceipt)
{
    OpenShift();
    Printer.CustomerEmail = L"";
    ASSERT_TRUE(Succeeds(FNSendCustomerEmail));
    EXPECT_EQ(Sent(0xFF0C), sim::Octets("FF 0C"_hex).Add(Password()).Add("F0 03 00 00"_hex));
    Printer.EmailAddress = std::wstring(70, L'a');
    ASSERT_TRUE(Succeeds(FNSendSenderEmail));
    EXPECT_EQ(Sent(0xFF0C), sim::Octets("FF 0C"_hex).Add(Password()).Add("5D 04 40 00"_hex).Text(std::string(64, 'a')));
    ASSERT_TRUE(Succeeds([](TFiscalPrinter& p) { return FNSendAutomatNumber(p, L"123456789012345678901234"); }));
    EXPECT_EQ(Sent(0xFF0C),
              sim::Octets("FF 0C"_hex).Add(Password()).Add("0C 04 14 00"_hex).Text("12345678901234567890"));
}

TEST_F(FNReceipts, AnnulsAndClosesTheBelarusianWay)
{
    OpenShift();
    for (const sim::Code code : {0x55, 0x56, 0x57})
        Device.Script(code, "1E 00 00 00 00 00"_hex);
    Printer.DocumentNumber = 5;
    Printer.Summ1 = 1_rub;
    Printer.Summ2 = 2_rub;
    Printer.Summ3 = 3_rub;
    Printer.Summ4 = 4.5_rub;
    ASSERT_TRUE(Succeeds(Annulment));
    EXPECT_EQ(Sent(0x55), sim::Octets("55"_hex).Add(Password()).Add("05 00 00 00 | 64 00 00 00 00 00"_hex));
    ASSERT_TRUE(Succeeds(AnnulmentRB));
    EXPECT_EQ(Sent(0x56), sim::Octets("56"_hex)
                              .Add(Password())
                              .Add("05 00 00 00 | 64 00 00 00 00 00 | C8 00 00 00 00 00 | 2C 01 00 00 00 00"_hex)
                              .Add("C2 01 00 00 00 00"_hex));

    Printer.DiscountValue = 0_rub;
    Printer.ChargeValue = 0_rub;
    Printer.DiscountOnCheck = 2.5;
    Printer.UseTaxDiscountBel = true;
    Printer.Discount1 = -1_rub;
    ASSERT_TRUE(Succeeds(CloseCheckBel));
    const sim::Octets bel = Sent(0x57);
    ASSERT_EQ(bel.size(), 1u + 4 + 6 * 5 + 2 + 4 * 5);
    EXPECT_EQ(Part(bel, 35, 7), "FA 00 | 9C FF FF FF FF"_hex);
}

TEST_F(FNReceipts, HasNoStorno)
{
    OpenShift();
    EXPECT_EQ(Printer.Run(FNStorno), DriverCode::NotSupported);
    EXPECT_TRUE(Device.Received().empty());
}

} // namespace
} // namespace tovex::test
