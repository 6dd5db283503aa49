/*
 * Runs the receipt operations against a simulated device and compares the bytes that reach it, the
 * state it is left in and the properties that the host reads back. Properties of Printer are the
 * arguments and also the results, so a test sets them, runs an operation and may have to set the
 * same property again before the next one. The fixtures connect first, and the record of sent
 * commands is cleared wherever a test is to count or trace its own. Further fixtures vary the
 * device profile: a narrow printer, a model that demands authorisation and one whose lines carry
 * ware codes.
 */
#include "engine/operations/receipts.h"

#include "engine/operations/registers.h"
#include "engine/property_views.h"
#include "support/engine/engine_test.h"

namespace tovex::test
{
namespace
{

// The system administrator's password, which the engine uses until it is told another.
const sim::Octets Admin = "1E 00 00 00"_hex;

// Builds the text field as the device receives it, 40 bytes wide unless the caller gives another
// width.
sim::Octets Text(std::string_view text, std::size_t size = 40)
{
    return sim::Octets().Field(text, size);
}

// Starts with an open shift and 500.00 in the drawer. The record is cleared last, so connecting
// and opening the shift do not show up in what a test counts or traces.
class Receipts : public EngineTest
{
protected:
    explicit Receipts(const sim::Profile& profile = sim::Profile::Ffd12()) : EngineTest(profile)
    {
        Device.Change([](sim::Device& device) { device.Cash = 500'00; });
        ConnectDevice();
        EXPECT_EQ(Printer.Send(Cmd::OpenSession), 0);
        Device.ClearRecord();
    }

    // Fills in what a line needs; department 1 and tax 1 become the "01 | 01 00 00 00" of the
    // expected frames. The other taxes, the sums and the operation type are left as they were, so
    // values from an earlier step carry over.
    void SetItem(double quantity, Currency price, std::wstring name)
    {
        Printer.Quantity = quantity;
        Printer.Price = price;
        Printer.Department = 1;
        Printer.Tax1 = 1;
        Printer.StringForPrinting = std::move(name);
    }

    static Currency Rub(std::int64_t kopecks) { return Currency::FromKopecks(kopecks); }
};

// Quantities travel in thousandths and money in kopecks, low byte first: 1.5 is 1500, or DC 05,
// and 10.50 is 1050, or 1A 04. The line costs 15.75, the discount leaves 14.75, and 20.00 in cash
// gives 5.25 of change.
TEST_F(Receipts, ASaleWithADiscountIsClosedWithChange)
{
    SetItem(1.5, Rub(10'50), L"Молоко");
    ASSERT_TRUE(Succeeds(Sale));
    EXPECT_EQ(Device.Last(0x80),
              "80"_hex + Admin + "DC 05 00 00 00 | 1A 04 00 00 00 | 01 | 01 00 00 00"_hex + Text("Молоко"));

    Printer.Summ1 = Rub(1'00);
    Printer.StringForPrinting = L"Скидка";
    ASSERT_TRUE(Succeeds(Discount));
    EXPECT_EQ(Device.Last(0x86), "86"_hex + Admin + "64 00 00 00 00 | 01 00 00 00"_hex + Text("Скидка"));

    ASSERT_TRUE(Succeeds(CheckSubTotal));
    EXPECT_EQ(Printer.Summ1, Rub(14'75));

    // The subtotal has just been written to Summ1, so the payment must be set after it; otherwise
    // the receipt would be paid with its exact total and there would be no change.
    Printer.Summ1 = Rub(20'00);
    Printer.StringForPrinting = L"Спасибо";
    ASSERT_TRUE(Succeeds(CloseCheck));
    // The fifteen zero bytes are the three unused payments of five bytes each. The two bytes after
    // them belong to the discount on the receipt, and the last four before the text are the taxes.
    EXPECT_EQ(Device.Last(0x85), "85"_hex + Admin + "D0 07 00 00 00"_hex + sim::Octets(15, 0) +
                                     "00 00 | 01 00 00 00"_hex + Text("Спасибо"));
    EXPECT_EQ(Printer.Change, Rub(5'25));

    const sim::Device device = Device.State();
    ASSERT_EQ(device.Shift.Receipts.size(), 1u);
    EXPECT_EQ(device.Shift.Receipts[0].Total(), 14'75);
    // The drawer grows by the total of the receipt, not by the 20.00 handed over, because the
    // change goes back out.
    EXPECT_EQ(device.Cash, 500'00 + 14'75);
}

// The order of the table matters: the storno must follow a sale that is still open. Both sales
// operations share code 80h, and the expected bytes are the same for all five lines: 3 is 3000, or
// B8 0B, and 29 kopecks is 1D.
TEST_F(Receipts, EachLineGoesByItsOwnCodeAndAmountsGoToTheKopeck)
{
    const struct
    {
        int (*Line)(TFiscalPrinter&);
        sim::Code Code;
    } lines[] = {{Sale2, 0x80}, {Storno, 0x84}, {ReturnSale, 0x82}, {ReturnBuy, 0x83}, {Buy, 0x81}};
    for (const auto& [line, code] : lines)
    {
        SCOPED_TRACE(code);
        // 0.29 is an amount that a product of doubles gets wrong.
        SetItem(3, Rub(29), L"Гвоздь");
        // Overrides the 1 that SetItem has just set, so that the first tax byte of the frame is
        // 02.
        Printer.Tax1 = 2;
        // A receipt holds lines of one kind, so the open one is cancelled before a line that
        // starts another kind. The storno, 84h, is exempt because it needs the sale before it.
        if (code != 0x84 && Device.State().OpenReceipt)
        {
            ASSERT_TRUE(Succeeds(CancelCheck));
        }
        ASSERT_TRUE(Succeeds(line));
        EXPECT_EQ(Device.Last(code), sim::Octets{static_cast<std::uint8_t>(code)} + Admin +
                                         "B8 0B 00 00 00 | 1D 00 00 00 00 | 01 | 02 00 00 00"_hex + Text("Гвоздь"));
    }
    // The storno took the sale back; the returns and the purchase are receipts of their own kinds.
    EXPECT_EQ(Device.State().OpenReceipt->Kind, sim::ReceiptKind::Purchase);
}

// The cut name is written back to StringForPrinting, so the host loses the tail: with a limit of 5
// the eleven characters become "Молок" both on the device and in the property.
TEST_F(Receipts, ALongNameIsCutForGoodWhereTheSettingSaysSo)
{
    SetItem(1, Rub(1'00), L"Молоко 3,2%");
    Printer.ItemNameLength = 5;
    ASSERT_TRUE(Succeeds(Sale));
    EXPECT_EQ(Device.State().OpenReceipt->Items.at(0).Name, "Молок");
    EXPECT_EQ(Printer.StringForPrinting, L"Молок");
}

// Each case starts from valid arguments, spoils one property and expects the refusal to name it.
// The limits come from the width of the field, such as 256 for one byte, or from the meaning, such
// as a discount above 100 percent or a negative sum.
TEST_F(Receipts, BadArgumentsAreRefusedBeforeAnythingIsSent)
{
    const struct
    {
        int (*Operation)(TFiscalPrinter&);
        std::function<void(TFiscalPrinter&)> Spoil;
        std::wstring_view Property;
    } cases[] = {
        {Sale, [](TFiscalPrinter& p) { p.Department = 256; }, L"Department"},
        {Buy, [](TFiscalPrinter& p) { p.Quantity = -1; }, L"Quantity"},
        {Storno, [](TFiscalPrinter& p) { p.Tax4 = -1; }, L"Tax4"},
        {Discount, [](TFiscalPrinter& p) { p.Summ1 = Rub(-1); }, L"Summ1"},
        {CloseCheck, [](TFiscalPrinter& p) { p.Summ3 = Rub(-1); }, L"Summ3"},
        {CloseCheck, [](TFiscalPrinter& p) { p.DiscountOnCheck = 100.5; }, L"DiscountOnCheck"},
        {CloseCheckEx, [](TFiscalPrinter& p) { p.Summ16 = Rub(-1); }, L"Summ16"},
        {CloseCheckWithKPK, [](TFiscalPrinter& p) { p.Tax2 = 300; }, L"Tax2"},
        {OpenCheck, [](TFiscalPrinter& p) { p.CheckType = 256; }, L"CheckType"},
        {CashIncome, [](TFiscalPrinter& p) { p.Summ1 = Rub(-1); }, L"Summ1"},
        {ExcisableOperation, [](TFiscalPrinter& p) { p.OperationType = 4; }, L"OperationType"},
        {ExcisableOperation, [](TFiscalPrinter& p) { p.ExciseCode = 256; }, L"ExciseCode"},
        // Five bytes hold no more than 10,995,116,277.75.
        {Sale, [](TFiscalPrinter& p) { p.Price = Currency::FromWhole(11'000'000'000); }, L"Price"},
    };
    for (const auto& [operation, spoil, property] : cases)
    {
        SCOPED_TRACE(ToUtf8(property));
        SetItem(1, Rub(1'00), L"Хлеб");
        Printer.Summ1 = Rub(1'00);
        Printer.OperationType = 0;
        spoil(Printer);
        EXPECT_TRUE(Rejects(operation, property));
        // These are put back because nothing at the top of the loop sets them. Tax2, Tax4,
        // CheckType and ExciseCode are not put back here, so their spoilt values are still there
        // when later cases run; a new case has to reckon with that.
        Printer.Summ3 = Printer.Summ16 = {};
        Printer.DiscountOnCheck = 0;
    }
}

// The 91 bytes are the code (1), the password (4), sixteen payments of five bytes (80), the
// discount (2) and the taxes (4). The fourteen empty payments lie between 30.00, sent as B8 0B,
// and 70.00, sent as 58 1B. Each letter takes one byte, C6, so 162 of the 200 survive.
TEST_F(Receipts, TheExtendedClosingTakesSixteenPaymentsAndCutsItsTextToWhatTheFrameHolds)
{
    SetItem(1, Rub(100'00), L"Чайник");
    ASSERT_TRUE(Succeeds(Sale));
    Printer.Summ1 = Rub(30'00);
    Printer.Summ16 = Rub(70'00);
    Printer.StringForPrinting = std::wstring(200, L'Ж');
    ASSERT_TRUE(Succeeds(CloseCheckEx));

    // 91 bytes before the text leave 162 of the 253 that a frame may carry.
    const sim::Octets sent = Device.Last(0x8E);
    EXPECT_EQ(sent, "8E"_hex + Admin + "B8 0B 00 00 00"_hex + sim::Octets(14 * 5, 0) +
                        "58 1B 00 00 00 | 00 00 | 01 00 00 00"_hex + sim::Octets(162, 0xC6));
    // Paid counts from zero, so index 15 is Summ16.
    EXPECT_EQ(Device.State().Shift.Receipts.at(0).Paid[15], 70'00);
}

// Unlike the text of the extended closing, an overlong excisable line is refused and not
// shortened. With the command code the fields take 17 bytes, and 17 + 200 + 73 = 290 is above the
// 253 that a frame may carry. The 80 digits count as 73 because the barcode is cut first.
TEST_F(Receipts, ACommandTooLongForTheStandardProtocolIsNeverSent)
{
    // Sixteen bytes of fields, a text of 200 and a barcode of 73 would make 290.
    SetItem(1, Rub(1'00), std::wstring(200, L'W'));
    Printer.OperationType = 0;
    Printer.BarCode = std::wstring(80, L'1');
    EXPECT_TRUE(Rejects(ExcisableOperation, L"BarCode"));
}

TEST_F(Receipts, AnExcisableItemCarriesItsBarcodeAfterTheText)
{
    SetItem(1, Rub(250'00), L"Вино");
    // Sent as 11h. The valid types are not one unbroken range: 0 and 17 are accepted, while 4 is
    // refused.
    Printer.OperationType = 17;
    Printer.ExciseCode = 3;
    Printer.BarCode = std::wstring(75, L'7');
    ASSERT_TRUE(Succeeds(ExcisableOperation));
    // The frame has one amount, 25000 kopecks or A8 61, and no quantity. The barcode field is 73
    // bytes wide, so two of the 75 digits are dropped.
    EXPECT_EQ(Device.Last(0x8F), "8F"_hex + Admin + "11 | 03 | 01 | A8 61 00 00 00 | 01 00 00 00"_hex + Text("Вино") +
                                     Text(std::string(73, '7'), 73));
    EXPECT_EQ(Device.State().OpenReceipt->Total(), 250'00);
}

// 123.45 is 12345 kopecks, 3039h, hence 39 30. The drawer then holds 500.00 + 123.45 - 23.45 =
// 600.00, which register 241 must show.
TEST_F(Receipts, CashGoesInAndOutAndTheRegistersShowIt)
{
    Printer.Summ1 = Rub(123'45);
    ASSERT_TRUE(Succeeds(CashIncome));
    EXPECT_EQ(Device.Last(0x50), "50"_hex + Admin + "39 30 00 00 00"_hex);
    Printer.Summ1 = Rub(23'45);
    ASSERT_TRUE(Succeeds(CashOutcome));
    EXPECT_EQ(Printer.DocumentNumber, Device.State().DocumentNumber);

    // 241 is the cash in the drawer; 300 needs the extended request.
    Printer.RegisterNumber = 241;
    ASSERT_TRUE(Succeeds(GetCashReg));
    EXPECT_EQ(Device.Last(0x1A), "1A"_hex + Admin + "F1"_hex);
    EXPECT_EQ(Printer.ContentsOfCashRegister, Rub(600'00));
    Printer.RegisterNumber = 300;
    EXPECT_TRUE(Rejects(GetCashReg, L"RegisterNumber"));
    ASSERT_TRUE(Succeeds(GetCashRegEx));
    // The extended request uses the same code, 1Ah, and differs by a two-byte register number: 300
    // is 012Ch. The plain request has one byte for it and refuses 300 instead of widening the
    // frame.
    EXPECT_EQ(Device.Last(0x1A), "1A"_hex + Admin + "2C 01"_hex);
    Printer.RegisterNumber = 153;
    ASSERT_TRUE(Succeeds(GetOperationReg));
    EXPECT_EQ(Printer.ContentsOfOperationRegister, 1);
    Printer.RegisterNumber = 256;
    EXPECT_TRUE(Rejects(GetOperationReg, L"RegisterNumber"));
}

// Error codes of the device come back unchanged as the result. A payment one kopeck short gives
// 45h and leaves the receipt open, so the host can still pay or cancel; a cancel with no receipt
// open gives 55h.
TEST_F(Receipts, TheDeviceRefusalIsTheResult)
{
    SetItem(1, Rub(10'00), L"Сыр");
    ASSERT_TRUE(Succeeds(Sale));
    Printer.Summ1 = Rub(9'99);
    EXPECT_EQ(CloseCheck(Printer), 0x45);
    EXPECT_TRUE(Device.State().OpenReceipt);

    ASSERT_TRUE(Succeeds(CancelCheck));
    EXPECT_FALSE(Device.State().OpenReceipt);
    EXPECT_EQ(CancelCheck(Printer), 0x55);
}

// The operation first cancels under the host's password and, if that fails, reads cashiers'
// passwords from the device row by row and tries each. The host's password must be back in place
// afterwards, whether the search succeeds or fails.
TEST_F(Receipts, TheSystemAdministratorCancelsAReceiptThatACashierOpened)
{
    Printer.Password = 3;
    SetItem(1, Rub(5'00), L"Спички");
    ASSERT_TRUE(Succeeds(Sale));
    Printer.Password = 30;
    Device.ClearRecord();

    ASSERT_TRUE(Succeeds(SysAdminCancelCheck));
    EXPECT_FALSE(Device.State().OpenReceipt);
    EXPECT_EQ(Printer.Password, 30);
    EXPECT_EQ(Printer.RowNumber, 3);
    // One attempt under password 30 and one for each of rows 1 to 3 make four. RowNumber is left
    // at the row that worked.
    EXPECT_EQ(Device.Count(0x88), 4u);
    EXPECT_EQ(Device.Last(0x88), "88 03 00 00 00"_hex);

    // A failed read ends the search with its error, under the password that the host set.
    Printer.Password = 3;
    ASSERT_TRUE(Succeeds(Sale));
    Printer.Password = 30;
    // The fault stays on every table read, so the search cannot get past its first step. The
    // receipt stays open and has to be cancelled under password 3 before the next part.
    Device.Inject(sim::Fault::Error(0x5D), {.On = 0x1F, .Times = sim::Forever});
    EXPECT_EQ(SysAdminCancelCheck(Printer), 0x5D);
    EXPECT_EQ(Printer.Password, 30);
    EXPECT_TRUE(Device.State().OpenReceipt);
    Device.ClearFaults();
    Printer.Password = 3;
    ASSERT_TRUE(Succeeds(CancelCheck));
    Printer.Password = 30;

    // Nothing is read when the first cancel does it.
    SetItem(1, Rub(5'00), L"Спички");
    ASSERT_TRUE(Succeeds(Sale));
    Device.ClearRecord();
    ASSERT_TRUE(Succeeds(SysAdminCancelCheck));
    EXPECT_EQ(Device.Trace(), "88");
}

// The refusal depends on both settings: the feature must be on and the line's department, 1 from
// SetItem, must equal PayDepartment. With PayDepartment at 2 the same line goes through.
TEST_F(Receipts, ASaleInTheDepartmentOfFastPaymentsIsNotSent)
{
    SetItem(1, Rub(5'00), L"Спички");
    Printer.MobilePayEnabled = true;
    Printer.PayDepartment = 1;
    EXPECT_EQ(Sale(Printer), DriverCode::NotSupported);
    EXPECT_TRUE(Device.Received().empty());
    Printer.PayDepartment = 2;
    EXPECT_TRUE(Succeeds(Sale));
}

// The shift opened by the fixture has to be closed first, or there would be nothing to open
// automatically. When the opening fails, its error is returned and the line is not sent. The next
// line tries the opening again and succeeds.
TEST_F(Receipts, AFailedOpeningOfTheShiftEndsTheLine)
{
    ASSERT_EQ(Printer.Send(Cmd::PrintReportWithCleaning), 0);
    Printer.AutoOpenSession = true;
    Device.Inject(sim::Fault::Error(0x4E), {.On = 0xE0});
    Device.ClearRecord();
    SetItem(1, Rub(5'00), L"Спички");
    EXPECT_EQ(Buy(Printer), 0x4E);
    EXPECT_EQ(Device.Count(0x81), 0u);

    ASSERT_TRUE(Succeeds(ReturnSale));
    EXPECT_TRUE(Device.State().Shift.IsOpen);
    EXPECT_EQ(Device.State().OpenReceipt->Kind, sim::ReceiptKind::SaleReturn);
}

TEST_F(Receipts, TheCommandsWithoutFieldsAndThoseNotOffered)
{
    SetItem(1, Rub(5'00), L"Спички");
    ASSERT_TRUE(Succeeds(OpenCheck));
    EXPECT_EQ(Device.Last(0x8D), "8D"_hex + Admin + "00"_hex);
    ASSERT_TRUE(Succeeds(Sale));
    Printer.Summ1 = Rub(5'00);
    ASSERT_TRUE(Succeeds(CloseCheckWithKPK));
    const std::wstring number = std::to_wstring(Device.State().DocumentNumber);
    // The document number is padded with zeros to 16 characters; number 5 would give fifteen zeros
    // and a 5.
    EXPECT_EQ(Printer.KPKStr, std::wstring(16 - number.size(), L'0') + number);
    ASSERT_TRUE(Succeeds(RepeatDocument));
    EXPECT_EQ(Device.Last(0x8C), "8C"_hex + Admin);

    Device.ClearRecord();
    EXPECT_EQ(Correction(Printer), DriverCode::NotSupported);
    EXPECT_EQ(CloseCheckWithResult(Printer), DriverCode::NotSupported);
    EXPECT_TRUE(Device.Received().empty());
}

// Covers the operations that fold quantity and price into the name, which need the line width to
// lay the text out.
class ExactReceipts : public Receipts
{
protected:
    // Font 1 is 12 dots wide: 32 characters to a line. The width is kept with the logical device, as a host that has
    // loaded its settings has one.
    ExactReceipts() : Receipts(NarrowPrinter()) { Printer.Devices.AddLD(); }

    // Static because it supplies the argument of the base constructor, before there is an object
    // to call it on.
    static sim::Profile NarrowPrinter()
    {
        sim::Profile profile = sim::Profile::Ffd12();
        profile.PrintWidthInDots = 384;
        return profile;
    }
};

// The device is told a quantity of 1, E8 03, at the price of the whole line: 1.5 x 10.50 = 15.75,
// or 27 06. In the text, 6 letters, 10 spaces and the 16 characters of "1.500000 X 10.50" fill the
// 32 of the line exactly.
TEST_F(ExactReceipts, ALineGoesAsOneUnitAtItsTotalWithQuantityAndPriceInItsName)
{
    // The width is asked for under the system administrator's password, the line under the cashier's.
    Printer.Password = 1;
    SetItem(1.5, Rub(10'50), L"Молоко");
    ASSERT_TRUE(Succeeds(SaleEx));
    EXPECT_EQ(Device.Last(0x26), "26"_hex + Admin + "01"_hex);
    EXPECT_EQ(Device.Last(0x80), "80 01 00 00 00 | E8 03 00 00 00 | 27 06 00 00 00 | 01 | 01 00 00 00"_hex +
                                     Text("Молоко          1.500000 X 10.50"));
    EXPECT_EQ(Printer.Password, 1);
    EXPECT_EQ(Printer.Quantity, 1.5);
    EXPECT_EQ(Printer.Price, Rub(10'50));
    EXPECT_EQ(Printer.StringForPrinting, L"Молоко");

    // A third of a ten-kopeck ware costs three kopecks; the width is not asked for again.
    SetItem(0.333, Rub(10), L"Очень длинное название товара");
    // 0.333 x 10 kopecks is 3.33, rounded to 3. The suffix takes 15 of the 32 characters, so the
    // name is cut to 16 and one space keeps them apart.
    ASSERT_TRUE(Succeeds(StornoEx));
    EXPECT_EQ(Device.Last(0x84), "84 01 00 00 00 | E8 03 00 00 00 | 03 00 00 00 00 | 01 | 01 00 00 00"_hex +
                                     Text("Очень длинное на 0.333000 X 0.10"));
    EXPECT_EQ(Device.Count(0x26), 1u);

    // The properties changed for the frame must be restored on a refusal too, not just on success.
    Printer.Department = 300;
    EXPECT_TRUE(Rejects(ReturnSaleEx, L"Department"));
    EXPECT_EQ(Printer.Quantity, 0.333);
    EXPECT_EQ(Printer.StringForPrinting, L"Очень длинное название товара");
}

// Opens no shift itself; the test finds one open after its first sale.
class AuthorisedReceipts : public EngineTest
{
protected:
    AuthorisedReceipts() : EngineTest(sim::Profile::Authorising())
    {
        Printer.AuthKey = L"00112233445566778899AABBCCDDEEFF";
        ConnectDevice();
    }
};

// The two proof commands go out directly before the closing, and again for the next closing. With
// the wrong key the closing is still sent, the device answers D5h, and the receipt stays open.
TEST_F(AuthorisedReceipts, AReceiptIsClosedOnlyAfterTheHostHasProvedItsKey)
{
    Printer.Quantity = 1;
    Printer.Price = Currency::FromWhole(10);
    ASSERT_TRUE(Succeeds(Sale));
    ASSERT_TRUE(Device.State().Shift.IsOpen);
    Printer.Summ1 = Currency::FromWhole(10);
    Device.ClearRecord();
    ASSERT_TRUE(Succeeds(CloseCheck));
    EXPECT_EQ(Device.Trace(), "FF65 FF66 85");

    // The device refuses a closing whose proof came from another key.
    ASSERT_TRUE(Succeeds(Sale));
    Printer.AuthKey = L"FFEEDDCCBBAA99887766554433221100";
    Device.ClearRecord();
    EXPECT_EQ(CloseCheckEx(Printer), 0xD5);
    EXPECT_EQ(Device.Trace(), "FF65 FF66 8E");
    EXPECT_TRUE(Device.State().OpenReceipt);
}

class WareCodeReceipts : public Receipts
{
protected:
    WareCodeReceipts() : Receipts(sim::Profile::Ffd12().With(sim::Capability::Brunvel)) {}
};

// The ware code replaces the name as four digits, 42 becoming "0042", and the department byte is
// FF. Since the name is not sent, ItemNameLength leaves it uncut. A code of 0 is refused.
TEST_F(WareCodeReceipts, ALineNamesItsWareByCode)
{
    SetItem(2, Rub(3'00), L"Не отправляется");
    Printer.UseWareCode = true;
    Printer.WareCode = 42;
    Printer.ItemNameLength = 3;
    ASSERT_TRUE(Succeeds(Sale2));
    EXPECT_EQ(Device.Last(0x80),
              "80"_hex + Admin + "D0 07 00 00 00 | 2C 01 00 00 00 | FF | 01 00 00 00"_hex + Text("0042"));
    EXPECT_EQ(Printer.StringForPrinting, L"Не отправляется");

    Printer.WareCode = 0;
    EXPECT_TRUE(Rejects(Storno, L"WareCode"));
}

} // namespace
} // namespace tovex::test
