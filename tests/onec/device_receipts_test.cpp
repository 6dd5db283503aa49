/*
 * Takes receipts of the logical device from opening through their lines to closing or cancelling,
 * and compares the commands that reach the simulator byte by byte. "device" is the object under
 * test, "Device" the simulator and "Driver" the main object between them. Lines need an open
 * receipt, and a receipt is closed or cancelled before the next one is opened. Many tests also
 * check FIsOpenedCheck and the release of the port, because a failure halfway must leave both fit
 * for the next receipt.
 */
#include "device_fixture.h"

#include "onec/device/shared_receipt.h"

#include "onec/packages/document_counter.h"
#include "platform/exception.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "support/checks.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using testing::HasSubstr;

// A command that ends in the text field of forty bytes, as the sale, discount, charge and closing commands do.
sim::Octets WithText(sim::Octets command, std::string_view cp1251 = {})
{
    // Zeros fill the field up to forty bytes, and the same resize would cut a longer text. Nothing
    // is converted here, so the caller gives bytes of code page 1251.
    sim::Octets text(std::vector<std::uint8_t>(cp1251.begin(), cp1251.end()));
    text.resize(40);
    command.Add(text);
    return command;
}

class Receipts1C : public Device1C
{
public:
    // Rates 18 and 10 % in groups 1 and 2, forty characters a line.
    TDevice1C& Connected()
    {
        TDevice1C& device = Opened();
        // The place in the array gives the group: 18 stands first and is group 1. A rate of 0 is
        // answered with no group at all, although zeros stand in places 3 and 4.
        device.FTax = {18, 10, 0, 0};
        device.FLineLength = 40;
        return device;
    }

    static void OpenFiscal(TDevice1C& device, bool isReturn = false)
    {
        int check = 0;
        int session = 0;
        device.OpenCheck(true, isReturn, false, check, session, false);
    }

    static void OpenNonFiscal(TDevice1C& device)
    {
        int check = 0;
        int session = 0;
        device.OpenCheck(false, false, false, check, session, false);
    }

    // The commands sent since the record was last cleared, without the status requests between them.
    std::vector<sim::Octets> Sent() const
    {
        std::vector<sim::Octets> sent;
        // Leaving out 10h and 11h lets a test compare the whole list without knowing how often the
        // state is polled.
        for (const sim::Octets& command : Device.Executed())
            if (command[0] != 0x10 && command[0] != 0x11)
                sent.push_back(command);
        return sent;
    }
};

TEST_F(Receipts1C, BalancesASaleLineToTheAmountThatOneCGave)
{
    TDevice1C& device = Connected();
    const struct
    {
        double Amount;
        std::optional<sim::Octets> Balance;
    } cases[] = {
        // 3 × 0.33 is 0.99: a charge or a discount of one kopeck makes up the difference, in the line's tax group.
        {1.00, WithText("87 | 1E 00 00 00 | 01 00 00 00 00 | 01 00 00 00"_hex)},
        {0.98, WithText("86 | 1E 00 00 00 | 01 00 00 00 00 | 01 00 00 00"_hex)},
        {0.99, std::nullopt},
    };
    for (const auto& [amount, balance] : cases)
    {
        OpenFiscal(device);
        // Drops the opening command, so that the list compared below starts with the sale.
        Device.ClearRecord();
        // The quantity is passed as -3 and still goes out as a sale of 3: the sign is dropped, and
        // 3000 thousandths are 0BB8h, sent as B8 0B.
        device.PrintFiscalString(L"Хлеб", -3, 0.33, amount, 2, 18);

        std::vector<sim::Octets> expected = {
            // Quantity 3000 thousandths, price 33 kopecks, department 2, tax group 1, the name in code page 1251.
            WithText("80 | 1E 00 00 00 | B8 0B 00 00 00 | 21 00 00 00 00 | 02 | 01 00 00 00"_hex, "\xD5\xEB\xE5\xE1")};
        if (balance)
            expected.push_back(*balance);
        EXPECT_EQ(Sent(), expected) << amount;

        // Cash of 5.00 covers each of the totals, and closing lets the next round open its
        // receipt.
        device.CloseCheck(5, 0, 0, 0, 0, false);
        // Rounded, not cut, because an amount such as 0.98 has no exact double and its product
        // with 100 could fall just short.
        EXPECT_EQ(Device.State().Shift.Receipts.back().Total(), static_cast<sim::Money>(std::lround(amount * 100)));
    }
}

TEST_F(Receipts1C, SellsAndTakesBackAtTheDevicesRates)
{
    TDevice1C& device = Connected();
    EXPECT_EQ(device.CheckTaxOld(18), 1);
    EXPECT_EQ(device.CheckTaxOld(10), 2);
    EXPECT_EQ(device.CheckTaxOld(0), 0);
    // The rate is written with the system's decimal separator, as the log writes the rates of a values array.
    EXPECT_EQ(FailureOf([&] { device.CheckTaxOld(20); }),
              Format(L"Неверная налоговая ставка (20%s00%%)", std::wstring(1, RegionalDecimalSeparator())));

    OpenFiscal(device, true);
    Device.ClearRecord();
    // The four tax groups are sent as given, with no rate looked up. 2.50 is 250 kopecks, FAh, and
    // price times quantity equals the amount, so no balancing line follows. In a return the line
    // is command 82h instead of 80h.
    device.PrintFiscalString2(L"", 1, 2.5, 2.5, 1, {0, 2, 0, 4});
    EXPECT_EQ(Sent(), std::vector<sim::Octets>{
                          WithText("82 | 1E 00 00 00 | E8 03 00 00 00 | FA 00 00 00 00 | 01 | 00 02 00 04"_hex)});

    // A rate of 20 % is not one of the device's: nothing is sent and the receipt stays open.
    Device.ClearRecord();
    EXPECT_EQ(CodeOf([&] { device.PrintFiscalString(L"Сыр", 1, 1, 1, 1, 20); }), DriverCode::InvalidProperty);
    EXPECT_EQ(Sent(), std::vector<sim::Octets>{});
    EXPECT_TRUE(device.FIsOpenedCheck);
}

TEST_F(Receipts1C, RefusesSaleLinesOutsideAFiscalReceipt)
{
    TDevice1C& device = Connected();
    // Two states refuse the same line in different ways: no receipt gives code 2000, while an open
    // non-fiscal one gives the message below.
    EXPECT_EQ(CodeOf([&] { device.PrintFiscalString(L"Хлеб", 1, 1, 1, 1, 0); }), 2000);

    OpenNonFiscal(device);
    Device.ClearRecord();
    EXPECT_EQ(FailureOf([&] { device.PrintFiscalString(L"Хлеб", 1, 1, 1, 1, 0); }),
              L"Открыт нефискальный чек - операция невозможна");
    EXPECT_EQ(Sent(), std::vector<sim::Octets>{});
}

TEST_F(Receipts1C, PrintsDiscountAndChargeLinesOfTheirTags)
{
    TDevice1C& device = Connected();
    OpenFiscal(device);
    device.PrintFiscalString(L"", 1, 20, 20, 1, 0);
    Device.ClearRecord();

    // Semicolons part the amount, four tax groups and the text. 10.5 becomes 1050 kopecks, 041Ah,
    // sent as 1A 04.
    device.PrintNonFiscalString(L"&discount;10.5;1;0;0;0;Скидка");
    // Missing fields count as zero groups and an empty text, so only the 25 kopecks, 19h, are
    // left.
    device.PrintNonFiscalString(L"&charge;0.25");
    EXPECT_EQ(Sent(), (std::vector<sim::Octets>{
                          WithText("86 | 1E 00 00 00 | 1A 04 00 00 00 | 01 00 00 00"_hex, "\xD1\xEA\xE8\xE4\xEA\xE0"),
                          WithText("87 | 1E 00 00 00 | 19 00 00 00 00 | 00 00 00 00"_hex),
                      }));

    Device.ClearRecord();
    // A field that is not a number fails before anything is sent, whether it is the amount or a
    // tax group.
    EXPECT_THROW(device.PrintNonFiscalString(L"&discount;десять"), EConvertError);
    EXPECT_THROW(device.PrintNonFiscalString(L"&charge;1;один"), EConvertError);
    EXPECT_EQ(Sent(), std::vector<sim::Octets>{});
}

TEST_F(Receipts1C, WrapsTextLinesToTheLineLength)
{
    TDevice1C& device = Connected();
    // A hundred characters in all, which wrap to 40, 40 and 20. The no-break space comes last, at
    // index 19 of the third line.
    const std::wstring text = std::wstring(99, L'а') + L"\u00A0";
    const auto printed = [&] {
        std::vector<std::size_t> lengths;
        for (const sim::Octets& command : Device.Executed(0x2F))
        {
            // Code, password, ribbons, font, then the text padded with zeros.
            const sim::Octets line(command.begin() + 7, command.end());
            // The first zero ends the text. If a line has none, the search stops at the end of the
            // field and gives its full length.
            lengths.push_back(static_cast<std::size_t>(std::ranges::find(line, 0) - line.begin()));
        }
        return lengths;
    };

    device.PrintText(text, true);
    EXPECT_EQ(printed(), (std::vector<std::size_t>{40, 40, 20}));
    // The no-break space reached the device as a blank.
    EXPECT_EQ(Device.Executed(0x2F).back()[7 + 19], 0x20);

    Device.ClearRecord();
    // Without wrapping, line breaks still split the text, CR LF counting as one, and each piece is
    // cut to a single line: 6, 6 and the first 40 of the hundred characters.
    device.PrintText(L"первая\r\nвторая\n" + text, false);
    EXPECT_EQ(printed(), (std::vector<std::size_t>{6, 6, 40}));

    // A device that was never connected has no line length: the text still ends.
    device.FLineLength = 0;
    // A length of zero is treated as forty in both modes. Pieces of no characters would never get
    // to the end of the text.
    Device.ClearRecord();
    device.PrintText(text, true);
    EXPECT_EQ(printed(), (std::vector<std::size_t>{40, 40, 20}));
    Device.ClearRecord();
    device.PrintText(text, false);
    EXPECT_EQ(printed(), (std::vector<std::size_t>{40}));
}

TEST_F(Receipts1C, OpensAReceiptOfEachTypeWithItsOwnPassword)
{
    TDevice1C& device = Connected();
    // Receipt types of 1C and the kind byte of the opening command.
    const std::pair<int, std::uint8_t> types[] = {{1, 0}, {2, 2}, {3, 1}, {4, 3}};
    // The two numberings differ in order: type 2 is sent as 2, but type 3 as 1.
    for (const auto& [type, kind] : types)
    {
        // Another device left a password that the register refuses.
        Driver.Set_Password(77);
        Device.ClearRecord();
        StartLog();
        const TOpenedCheck opened = OpenCheckFN(device, L"Петров", type, false, false, false);

        // The administrator's password 30 is 1Eh. Each command is checked, status requests
        // included, since a single one sent with the leftover 77 would be refused.
        for (const sim::Octets& command : Device.Executed())
            EXPECT_EQ(sim::Octets(command.begin() + 1, command.begin() + 5), "1E 00 00 00"_hex) << sim::ToHex(command);
        EXPECT_EQ(Device.Last(0x8D), (sim::Octets{0x8D, 0x1E, 0x00, 0x00, 0x00, kind}));
        EXPECT_EQ(ToText(Device.State().Tables.Cell(2, 30, 2)), "Петров");
        EXPECT_EQ(device.fRecType, type);
        // The numbers of the shift and the receipt just opened.
        EXPECT_EQ(opened.SessionNumber, Device.State().Shift.Number);
        // DocumentNumber does not yet count the receipt that is open, hence the one added.
        EXPECT_EQ(opened.ReceiptNumber, Device.State().DocumentNumber + 1);
        // The receipt keeps the port.
        EXPECT_EQ(Calls(TakeLog(), L"UnlockPort"), 0);

        device.CancelCheck();
        EXPECT_FALSE(device.FIsOpenedCheck);
        EXPECT_FALSE(Device.State().OpenReceipt);
    }
}

TEST_F(Receipts1C, RefusesAnUnknownReceiptTypeBeforeSendingAnything)
{
    TDevice1C& device = Connected();
    // With a return opened and cancelled first, the device is no longer fresh, so the refusal
    // cannot rest on the values it started with.
    OpenFiscal(device, true);
    device.CancelCheck();
    Device.ClearRecord();
    // These lie just outside the accepted types, 1 to 4.
    for (const int type : {0, 5})
    {
        EXPECT_EQ(FailureOf([&] { OpenCheckFN(device, L"", type, true, false, false); }),
                  L"Некорректное значение параметра \"OperationType\"");
    }
    EXPECT_EQ(Device.Executed().size(), 0u);
    EXPECT_FALSE(device.FIsOpenedCheck);
}

TEST_F(Receipts1C, ReleasesThePortWhenTheOpeningFails)
{
    TDevice1C& device = Connected();
    Device.Inject(sim::Fault::Error(0x45), {.On = 0x8D});
    StartLog();
    EXPECT_EQ(CodeOf([&] { OpenCheckFN(device, L"", 1, false, false, false); }), 0x45);
    // An open receipt keeps the port, so an opening that fails must give it back, and just once.
    // The opening that follows shows that nothing left by the failure stands in its way.
    EXPECT_EQ(Calls(TakeLog(), L"UnlockPort"), 1);
    EXPECT_FALSE(device.FIsOpenedCheck);
    OpenCheckFN(device, L"", 1, false, false, false);
    EXPECT_TRUE(Device.State().OpenReceipt);
}

TEST_F(Receipts1C, CancelsAReceiptLeftOpenAndOpensACorrection)
{
    TDevice1C& device = Connected();
    // This sells through the main object, so the receipt is open on the register without the
    // logical device having opened it.
    OpenReceipt();
    Device.ClearRecord();
    OpenCheckFN(device, L"", 1, true, true, true);
    EXPECT_EQ(Device.State().Shift.CancelledReceipts, 1);
    // 80h marks a correction and is combined with kind 0 of receipt type 1.
    EXPECT_EQ(Device.Last(0x8D), "8D | 1E 00 00 00 | 80"_hex);
    EXPECT_TRUE(Device.State().OpenReceipt->IsCorrection);
    // The device's clock is past 2006, so the correction opens with the new rates.
    EXPECT_EQ(Device.State().Tables.Cell(17, 1, 69), "01"_hex);
    EXPECT_TRUE(device.FIsOpenedCheck);

    device.CancelCheck();
    OpenReceipt();
    // With the flags off, a receipt left open is not cancelled; the call is refused with 2001.
    EXPECT_EQ(CodeOf([&] { OpenCheckFN(device, L"", 1, false, false, false); }), 2001);
}

TEST_F(Receipts1C, ClosesAReceiptWithItsPaymentsAndReleasesThePort)
{
    TDevice1C& device = Connected();
    OpenFiscal(device);
    device.PrintFiscalString(L"Хлеб", 2, 30, 60, 1, 10);
    Device.ClearRecord();
    StartLog();
    device.CloseCheck(50, 10, 0, 5, 0, false);

    // Cash 50.00, payment 2 10.00, payment 4 5.00, no discount, no tax groups.
    sim::Octets close = "85 | 1E 00 00 00 | 88 13 00 00 00 | E8 03 00 00 00 | 00 00 00 00 00 | F4 01 00 00 00"
                        "| 00 00 | 00 00 00 00"_hex;
    EXPECT_EQ(Device.Last(0x85), WithText(close));
    const sim::Receipt& receipt = Device.State().Shift.Receipts.back();
    EXPECT_EQ(receipt.Total(), 6000);
    // The payments make 50 + 10 + 5 = 65 for a sale of 2 × 30 = 60. The change of 5.00 comes out
    // of the cash, which leaves 45.00 of the 50.00.
    EXPECT_EQ(receipt.Paid[0], 4500);
    EXPECT_FALSE(device.FIsOpenedCheck);
    EXPECT_EQ(Calls(TakeLog(), L"UnlockPort"), 1);

    // The next receipt works.
    OpenFiscal(device);
    device.PrintFiscalString(L"Хлеб", 1, 30, 30, 1, 0);
    device.CloseCheck(30, 0, 0, 0, 0, false);
    EXPECT_EQ(Device.State().Shift.Receipts.size(), 2u);
}

TEST_F(Receipts1C, KeepsAReceiptOpenThatFailedToCloseUntilItIsCancelled)
{
    TDevice1C& device = Connected();
    OpenFiscal(device);
    device.PrintFiscalString(L"Хлеб", 1, 30, 30, 1, 0);
    Device.Inject(sim::Fault::Error(0x45), {.On = 0x85});
    EXPECT_EQ(CodeOf([&] { device.CloseCheck(1, 0, 0, 0, 0, false); }), 0x45);
    // A failed closing must not clear the flag: the register still holds the receipt, and
    // CancelCheck has yet to end it.
    EXPECT_TRUE(device.FIsOpenedCheck);

    StartLog();
    device.CancelCheck();
    EXPECT_EQ(Device.State().Shift.CancelledReceipts, 1);
    EXPECT_EQ(Calls(TakeLog(), L"UnlockPort"), 1);
    OpenFiscal(device);
    device.PrintFiscalString(L"Хлеб", 1, 30, 30, 1, 0);
    device.CloseCheck(30, 0, 0, 0, 0, false);
    // The cancelled receipt appears in CancelledReceipts alone, so only the second one is listed
    // here.
    EXPECT_EQ(Device.State().Shift.Receipts.size(), 1u);
}

TEST_F(Receipts1C, NumbersNonFiscalDocumentsFromOneAfter9999)
{
    TDevice1C& device = Connected();
    device.FNonFiscalCheckNumber = 9999;
    OpenNonFiscal(device);
    // A non-fiscal document is open for the logical device only; the register gets no opening
    // command.
    EXPECT_EQ(Device.Count(0x8D), 0u);
    device.PrintNonFiscalString(L"Справка");
    device.CloseCheck(0, 0, 0, 0, 0, true);

    EXPECT_EQ(Device.Count(0x53), 1u);
    // 9999 is followed by 1, not by 10000 or 0. The number is also stored under the serial number,
    // from where ReadCheckNumber reads it back.
    EXPECT_EQ(device.FNonFiscalCheckNumber, 1);
    EXPECT_EQ(ReadCheckNumber(device.FSerialNumber), 1);
    EXPECT_FALSE(device.FIsOpenedCheck);
}

TEST_F(Receipts1C, MarksACancelledTextDocumentOnTheTape)
{
    TDevice1C& device = Connected();
    OpenNonFiscal(device);
    device.PrintNonFiscalString(L"Справка");
    device.CancelCheck();
    EXPECT_THAT(Device.Tape(), HasSubstr("Чек аннулирован"));
    EXPECT_EQ(Device.Count(0x29), 1u);
    EXPECT_FALSE(device.FIsOpenedCheck);
    // The register had no receipt open, so its own count stays at zero and the printed mark is
    // what records the cancelling.
    EXPECT_EQ(Device.State().Shift.CancelledReceipts, 0);
}

TEST_F(Receipts1C, RefusesALogoOfNoSizeBeforeOpening)
{
    TDevice1C& device = Connected();
    device.FPrintLogo = true;
    // Both sizes are refused before the opening command, so no receipt is left open on the
    // register.
    for (const int size : {0, 1201})
    {
        device.FLogoSize = size;
        EXPECT_EQ(FailureOf([&] { OpenFiscal(device); }), L"Недопустимое значение размера логотипа");
    }
    EXPECT_EQ(Device.Count(0x8D), 0u);
    EXPECT_FALSE(device.FIsOpenedCheck);
}

TEST_F(Receipts1C, DrawsTheLogoBeforeOpeningAndSaysSoWhenTheModelCannot)
{
    TDevice1C& device = Connected();
    device.FPrintLogo = true;
    device.FLogoSize = 64;
    OpenFiscal(device);
    // The logo's lines start at the model's first printable line, 1 here, and take 64 of them.
    const std::vector<sim::Octets> sent = Sent();
    // Taking the front of an empty list is undefined, so the test stops here if nothing was sent.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "C3 | 1E 00 00 00 | 01 00 | 40 00"_hex);
    EXPECT_EQ(Device.Executed(0x8D), std::vector<sim::Octets>{"8D | 1E 00 00 00 | 00"_hex});
    device.CancelCheck();

    // A model without graphics refuses the drawing with 37h, which 1C is told in words of its own; any other refusal
    // is the device's.
    for (const std::uint8_t answer : {0x37, 0x45})
    {
        Device.ClearRecord();
        Device.Inject(sim::Fault::Error(answer), {.On = 0xC3});
        // Caught by hand because both the code and the message of the same failure are compared.
        try
        {
            OpenFiscal(device);
            ADD_FAILURE() << "opened after " << int{answer};
        }
        catch (const EDriverError& error)
        {
            if (answer == 0x37)
            {
                EXPECT_EQ(error.ErrorCode(), DriverCode::NotSupported);
                EXPECT_EQ(error.Message(), L"Печать логотипа не поддерживается данной моделью оборудования");
            }
            else
                EXPECT_EQ(error.ErrorCode(), answer);
        }
        // A single drawing command and no opening: the refused logo is not tried again, and the
        // receipt does not open without it.
        EXPECT_EQ(Device.Count(0xC3), 1u);
        EXPECT_EQ(Device.Count(0x8D), 0u);
        EXPECT_FALSE(device.FIsOpenedCheck);
    }
}

TEST_F(Receipts1C, PaysCashInAndOut)
{
    TDevice1C& device = Connected();
    // An empty CashierVATIN is accepted here, while leaving the attribute out is refused further
    // down.
    device.CashInOutcome22(
        80, LR"(<InputParameters><Parameters CashierName="Сидоров" CashierVATIN=""/></InputParameters>)");
    // The sign picks the command: 80 goes in with 50h, and -50 goes out with 51h, which carries
    // the bare amount, 5000 kopecks or 1388h. That leaves 8000 - 5000 = 3000 in the drawer.
    device.CashInOutcome(-50);
    EXPECT_EQ(Device.Executed(0x50), std::vector<sim::Octets>{"50 | 1E 00 00 00 | 40 1F 00 00 00"_hex});
    EXPECT_EQ(Device.Executed(0x51), std::vector<sim::Octets>{"51 | 1E 00 00 00 | 88 13 00 00 00"_hex});
    EXPECT_EQ(Device.State().Cash, 3000);
    EXPECT_EQ(ToText(Device.State().Tables.Cell(2, 30, 2)), "Сидоров");

    Device.ClearRecord();
    // The root must be InputParameters and must hold a Parameters node; each of these inputs
    // breaks one of the two rules.
    for (const std::wstring_view input : {L"<InputParameters/>", L"<Input><Parameters/></Input>"})
        EXPECT_EQ(FailureOf([&] { device.CashInOutcome22(1, input); }), L"Wrong XML input parameters Table");
    EXPECT_THAT(FailureOf([&] {
                    device.CashInOutcome22(1, L"<InputParameters><Parameters CashierName=\"\"/></InputParameters>");
                }),
                HasSubstr(L"CashierVATIN"));
    EXPECT_ANY_THROW(device.CashInOutcome22(1, L"<InputParameters"));
    // The input is read in full before the first command, so none of the four refusals has sent
    // anything, not even the cashier's name.
    EXPECT_EQ(Device.Executed().size(), 0u);
}

} // namespace
} // namespace tovex::test
