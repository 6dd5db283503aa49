/*
 * Drives receipts of interfaces 1.7 and 2.2 through TDevice1C::ProcessCheck against a simulated
 * device, then reads the device's storage, tables, tape and command record to see what happened.
 * Builders make the XML package, and the fixture opens the device under a chosen interface version
 * and sends the package. The version sits in Devices.FBPOVersion and can be changed while the
 * device is open. Tests of failures inject faults by command code or by exchange number, so the
 * record has to be cleared after the setup and before anything is counted. A second suite repeats
 * one receipt on three device profiles.
 */
#include "device_fixture.h"

#include "onec/device/receipts_22.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "support/checks.h"
#include "support/foundation/captured_log.h"
#include "support/simulator/tlv.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using testing::ElementsAre;
using testing::HasSubstr;

// The Parameters element closes itself, so the first argument can add attributes only; a test that
// needs child elements rewrites the finished text. The cashier here differs from the one the
// fixture passes to ProcessCheck, which lets a test tell whose name reached the storage.
std::wstring Package(std::wstring_view parameters, std::wstring_view positions, std::wstring_view payments)
{
    return Format(L"<CheckPackage><Parameters PaymentType='1' TaxVariant='0' CashierName='Иванова' %s/>"
                  L"<Positions>%s</Positions><Payments %s/></CheckPackage>",
                  parameters, positions, payments);
}

std::wstring Line17(std::wstring_view quantity, std::wstring_view price, std::wstring_view amount,
                    std::wstring_view more = L"")
{
    return Format(L"<FiscalString Name='Хлеб' Quantity='%s' Price='%s' Amount='%s' Tax='none' Department='1' %s/>",
                  quantity, price, amount, more);
}

// The numbers agree with each other: 2 at 90 make 180, and the discount of 20 is already taken
// off. Payments that go with one such line therefore have to come to 180, as Paid180 does.
std::wstring Line22(std::wstring_view more = L"", std::wstring_view children = L"")
{
    return Format(L"<FiscalString Name='Шуба' Quantity='2' PriceWithDiscount='90' SumWithDiscount='180' "
                  L"DiscountSum='20' Tax='none' Department='1' SignMethodCalculation='4' SignCalculationObject='1' "
                  L"%s>%s</FiscalString>",
                  more, children);
}

// Interface 2.2 names every payment.
constexpr std::wstring_view Paid180 =
    L"Cash='180' ElectronicPayment='0' AdvancePayment='0' Credit='0' CashProvision='0'";

class Receipts22 : public Device1C
{
public:
    explicit Receipts22(const sim::Profile& profile = sim::Profile::Ffd12()) : Device1C(profile) {}

    // Has to run before Receipt, which needs the device that it opens and the session on it. The
    // version is 21 for interface 1.7 and 22 for interface 2.2.
    TDevice1C& Connected(int bpoVersion)
    {
        Devices.FBPOVersion = bpoVersion;
        TDevice1C& device = Opened();
        device.OpenSession();
        // Drops the commands of the opening and of the session, so that later counts cover only
        // what the test itself causes.
        Device.ClearRecord();
        return device;
    }

    // A refusal leaves as an exception and no result comes back, so tests of failures wrap the
    // call in FailureOf, CodeOf or EXPECT_ANY_THROW.
    TProcessedCheck Receipt(TDevice1C& device, std::wstring_view package, bool electronically = false)
    {
        TProcessedCheck result;
        device.ProcessCheck(L"Кассир", electronically, package, result);
        return result;
    }

    // Hands out a copy, so a document that a test holds stays the same when another receipt is
    // made. The storage must already have a document, since back() of an empty list is undefined.
    sim::FiscalDocument LastDocument() const { return Device.State().Storage.Documents.back(); }
    std::size_t DocumentCount() const { return Device.State().Storage.Documents.size(); }

    // The items of the last receipt as quantity in millionths, price and sum in kopecks.
    std::vector<std::array<std::int64_t, 3>> Items() const
    {
        std::vector<std::array<std::int64_t, 3>> items;
        for (const sim::Item& item : Device.State().Shift.Receipts.back().Items)
            items.push_back({item.Quantity, item.Price, item.Sum});
        return items;
    }
};

// In the first case 3 × 333 is 999, one kopeck short, and the line still stays one item with the
// sum 1000. In the second 6 × 2 is 12 and 6 × 1 is 6, so the line becomes 4 at 2 and 2 at 1: 8 + 2
// = 10. In the third a quantity of 0 counts as 1, and the price follows the amount of 7.50, not
// the given 5.
TEST_F(Receipts22, SplitsALineOfInterface17WhereNoPriceMakesTheAmount)
{
    TDevice1C& device = Connected(21);
    const struct
    {
        std::wstring_view Quantity, Price, Amount;
        // In the units of Items(): 3'000'000 is a quantity of 3, and 333 is a price of 3.33.
        std::vector<std::array<std::int64_t, 3>> Items;
    } cases[] = {
        {L"3", L"3.5", L"10", {{3'000'000, 333, 1000}}},
        {L"6", L"0.02", L"0.10", {{4'000'000, 2, 8}, {2'000'000, 1, 2}}},
        {L"0", L"5", L"7.5", {{1'000'000, 750, 750}}},
    };
    for (const auto& [quantity, price, amount, items] : cases)
    {
        // Cash of 100 covers each of the amounts 10, 0.10 and 7.5, so one payment text serves all
        // three cases.
        Receipt(device, Package(L"", Line17(quantity, price, amount), L"Cash='100'"));
        EXPECT_EQ(Items(), items) << ToUtf8(amount);
    }
    // 3 at 3.50 is 10.50: the half rouble over 1C's amount is printed as the discount.
    EXPECT_THAT(Device.Tape(), HasSubstr("СКИДКА"));
}

TEST_F(Receipts22, ClosesWithThePaymentsOfEachInterfaceAndAnswersTheStoragesNumbers)
{
    TDevice1C& v17 = Connected(21);
    // The cash and the three cashless types make 10 + 20 + 30 + 40 = 100, the whole line.
    // ElectronicPayment is there to be left out: added to the first cashless type it would turn
    // 2000 into 7000.
    Receipt(v17, Package(L"", Line17(L"1", L"100", L"100"),
                         L"Cash='10' CashLessType1='20' CashLessType2='30' CashLessType3='40' ElectronicPayment='50'"));
    const sim::Payments paid17 = Device.State().Shift.Receipts.back().Paid;
    EXPECT_THAT(std::vector(paid17.begin(), paid17.begin() + 4), ElementsAre(1000, 2000, 3000, 4000));

    // Changed on the open device without opening it again, so the version has to be looked up for
    // each receipt and not remembered from the opening.
    Devices.FBPOVersion = 22;
    // The payments that count are 100 + 20 + 30 + 20 + 10 = 180. CashLessType1 belongs to
    // interface 1.7, and its 7 must appear nowhere: slot 1 stays at 2000 and slot 2 at 0.
    const TProcessedCheck result =
        Receipt(v17, Package(L"", Line22(),
                             L"Cash='100' ElectronicPayment='20' CashLessType1='7' AdvancePayment='30' "
                             L"Credit='20' CashProvision='10'"));
    const sim::Payments paid = Device.State().Shift.Receipts.back().Paid;
    EXPECT_EQ(paid[0], 10000);
    EXPECT_EQ(paid[1], 2000);
    EXPECT_EQ(paid[2], 0);
    EXPECT_EQ(paid[sim::PrepaidType], 3000);
    EXPECT_EQ(paid[sim::CreditType], 2000);
    EXPECT_EQ(paid[sim::BarterType], 1000);

    const sim::FiscalDocument document = LastDocument();
    EXPECT_EQ(result.CheckNumber, static_cast<int>(document.Number));
    // The sign is answered as decimal text, while the number of the receipt and of the session are
    // integers.
    EXPECT_EQ(result.FiscalSign, IntToStr(document.Sign));
    EXPECT_EQ(result.SessionNumber, Device.State().Shift.Number);
    // The cashier of interface 2.2 is the package's.
    EXPECT_EQ(sim::FindText(document.Tags, sim::Tag::Cashier), "Иванова");
    EXPECT_FALSE(v17.FIsOpenedCheck);
}

TEST_F(Receipts22, SendsTheContactsAndTagsOfTheReceipt)
{
    TDevice1C& device = Connected(22);
    // The sender's address is held by the device object and does not come from the package.
    device.FSenderEmail = L"shop@x.ru";
    const std::wstring package = Package(L"CustomerPhone='+79001234567' CustomerEmail='a@b.ru' AgentSign='3' "
                                         L"CustomerInfo='ООО Ромашка' CustomerINN='7701234567' "
                                         L"CashierVATIN='500100732259'",
                                         Line22(), Paid180);
    // Turns the self-closing Parameters element into one with an AgentData child. The search text
    // relies on CashierVATIN being the last attribute; put another one after it and nothing is
    // replaced.
    Receipt(device,
            ReplaceAll(package, L"'500100732259'/>",
                       L"'500100732259'><AgentData PayingAgentOperation='Платёж' PayingAgentPhone='+71110000001' "
                       L"MoneyTransferOperatorVATIN='7702000001'/></Parameters>"));
    const sim::FiscalDocument document = LastDocument();
    EXPECT_EQ(sim::FindText(document.Tags, 1044), "Платёж");
    EXPECT_EQ(sim::FindText(document.Tags, 1073), "+71110000001");
    // A tax number of ten digits is padded with two spaces to twelve characters. The cashier's
    // number further down has twelve already and goes as it is.
    EXPECT_EQ(sim::FindText(document.Tags, 1016), "7702000001  ");
    // The package has no attribute for this tag, and a missing value must leave the tag out
    // instead of sending it empty.
    EXPECT_FALSE(sim::FindTag(document.Tags, 1074));
    // The phone and the e-mail go as two tags of the same number, phone first, so all tags 1008
    // are gathered and their order is compared.
    std::vector<std::string> contacts;
    for (const sim::Octets& tag : sim::FindTags(document.Tags, 1008))
        contacts.emplace_back(tag.begin(), tag.end());
    EXPECT_THAT(contacts, ElementsAre("+79001234567", "a@b.ru"));
    EXPECT_EQ(sim::FindText(document.Tags, sim::Tag::SenderEmail), "shop@x.ru");
    // The agent sign is sent as a bit, not as the number itself: sign 3 becomes 1 << 3 = 8.
    EXPECT_EQ(sim::FindNumber(document.Tags, 1057), 8u);
    EXPECT_EQ(sim::FindText(document.Tags, 1227), "ООО Ромашка");
    EXPECT_EQ(sim::FindText(document.Tags, 1228), "7701234567  ");
    EXPECT_EQ(sim::FindText(document.Tags, 1203), "500100732259");

    // Without contacts no sender goes with the receipt.
    Receipt(device, Package(L"", Line22(), Paid180));
    // FSenderEmail is still set from above, so the tag is missing because of the receipt's lack of
    // contacts and not because there was no address to send.
    EXPECT_FALSE(sim::FindTag(LastDocument().Tags, sim::Tag::SenderEmail));
}

TEST_F(Receipts22, BindsTheItemTagsOfALineOfInterface22)
{
    TDevice1C& device = Connected(22);
    // Has to exist before the receipt is made, because the line looked for below is logged while
    // the tags are sent.
    const CapturedLog log;
    Receipt(device, Package(L"",
                            Line22(L"CountryOfOrigin='643' ExciseAmount='12.345' MeasurementUnit='шт'",
                                   L"<PurveyorData PurveyorPhone='+7' PurveyorName='Поставщик' "
                                   L"PurveyorVATIN='7712345678'/><AgentData PayingAgentOperation='Платёж' "
                                   L"MoneyTransferOperatorName='Банк'/>"),
                            Paid180));
    const std::vector<sim::Octets> items = sim::FindTags(LastDocument().Tags, sim::Tag::Item);
    // Stops the test here, since items[0] below would read past the end of an empty list.
    ASSERT_EQ(items.size(), 1u);
    const sim::Octets& item = items[0];
    EXPECT_EQ(sim::FindText(item, sim::Tag::ItemName), "Шуба");
    EXPECT_EQ(sim::FindNumber(item, sim::Tag::ItemSum), 18000u);
    EXPECT_EQ(sim::FindText(item, 1230), "643");
    EXPECT_EQ(sim::FindText(item, 1197), "шт");
    // Whole kopecks, the fraction dropped.
    EXPECT_EQ(sim::FindNumber(item, 1229), 1234u);
    EXPECT_EQ(sim::FindText(item, 1226), "7712345678  ");
    // The supplier's name sits inside the nested tag 1224, and the agent's data inside 1223,
    // whereas the supplier's tax number is directly in the item. Each nested tag is asserted first
    // because the optional is dereferenced next.
    const std::optional<sim::Octets> vendor = sim::FindTag(item, 1224);
    ASSERT_TRUE(vendor);
    EXPECT_EQ(sim::FindText(*vendor, 1225), "Поставщик");
    const std::optional<sim::Octets> agent = sim::FindTag(item, 1223);
    ASSERT_TRUE(agent);
    EXPECT_EQ(sim::FindText(*agent, 1044), "Платёж");
    EXPECT_EQ(sim::FindText(*agent, 1026), "Банк");
    EXPECT_THAT(log.Text(), HasSubstr(L"TDevice1C PurveyorName: Поставщик\r\n"));

    const std::string tape = Device.Tape();
    // The discount of 20 is only printed: the sum of the item stays 180.00 and is not reduced a
    // second time.
    EXPECT_THAT(tape, HasSubstr("СКИДКА"));
    EXPECT_THAT(tape, HasSubstr("180.00"));
}

// All four packages are refused only after the receipt has been opened, so each failure has
// something to cancel and a setting to put back.
TEST_F(Receipts22, CancelsAFailedReceiptRestoresPrintingAndFreesThePort)
{
    TDevice1C& device = Connected(22);
    // Starts the printing cell at 0, so that the 1 written for an electronic receipt differs from
    // the value that has to come back.
    Device.Change([](sim::Device& d) { d.Tables.SetNumber(17, 1, 7, 0); });
    const sim::Octets printing = Device.State().Tables.Cell(17, 1, 7);
    const std::size_t documents = DocumentCount();
    // Started after the opening, so that the UnlockPort calls counted below belong to the four
    // failed receipts alone.
    StartLog();
    // The first package fails at its second line, after a good first one, so a receipt that
    // already holds an item is cancelled too. The others fail at their only line.
    const std::wstring packages[] = {
        Package(L"",
                Line22(L"", L"") + L"<FiscalString Name='Шуба' Quantity='1' PriceWithDiscount='1' "
                                   L"SumWithDiscount='1' DiscountSum='' Tax='none' Department='17'/>",
                L"Cash='200' ElectronicPayment='0' AdvancePayment='0' Credit='0' CashProvision='0'"),
        Package(L"", Line22(L"", L"<GoodCodeData StampType='abc' Stamp='' GTIN='1' SerialNumber=''/>"), Paid180),
        // A number, but no marking type that the storage knows.
        Package(L"", Line22(L"", L"<GoodCodeData StampType='70000' Stamp='' GTIN='1' SerialNumber=''/>"), Paid180),
        // More than money can hold: sold for nothing, were it taken.
        Package(L"",
                L"<FiscalString Name='Шуба' Quantity='1' PriceWithDiscount='1e16' SumWithDiscount='1e16' "
                L"DiscountSum='0' Tax='none' Department='1' SignMethodCalculation='4' SignCalculationObject='1'/>",
                Paid180),
    };
    // The receipts are electronic because printing is switched off, and has to be put back, only
    // for those.
    EXPECT_EQ(FailureOf([&] { Receipt(device, packages[0], true); }), L"Invalid Department value");
    EXPECT_EQ(FailureOf([&] { Receipt(device, packages[1], true); }), L"Invalid Stamp Type value abc");
    EXPECT_EQ(FailureOf([&] { Receipt(device, packages[2], true); }), L"Invalid Stamp Type value 70000");
    EXPECT_EQ(FailureOf([&] { Receipt(device, packages[3], true); }), L"Invalid floating point operation");
    // One cancelled receipt per package shows that each was really open; the unchanged document
    // count shows that none was closed.
    EXPECT_EQ(Device.State().Shift.CancelledReceipts, 4);
    EXPECT_EQ(DocumentCount(), documents);
    EXPECT_FALSE(device.FIsOpenedCheck);
    EXPECT_EQ(Device.State().Tables.Cell(17, 1, 7), printing);
    // Printing was switched off for each receipt and back on after it.
    std::vector<std::uint8_t> printingWrites;
    // In the recorded command byte 5 is the table, byte 8 the field and byte 9 the value written.
    // The filter keeps table 17, field 7, and passes over writes to other cells.
    for (const sim::Octets& write : Device.Executed(0x1E))
        if (write[5] == 17 && write[8] == 7)
            printingWrites.push_back(write[9]);
    EXPECT_THAT(printingWrites, ElementsAre(1, 0, 1, 0, 1, 0, 1, 0));
    EXPECT_EQ(Calls(TakeLog(), L"UnlockPort"), 4);

    // Cash in and out need no open receipt, and the next receipt works.
    device.CashInOutcome(10);
    Receipt(device, Package(L"", Line22(), Paid180));
    EXPECT_EQ(DocumentCount(), documents + 1);
}

TEST_F(Receipts22, CancelsAReceiptThatFailedToCloseAndSaysSoInTheWordsOfEachInterface)
{
    TDevice1C& device = Connected(21);
    std::wstring refusals[2];
    for (const int version : {21, 22})
    {
        Devices.FBPOVersion = version;
        // Both packages come to 180 and are good in themselves, so the refusal can come only from
        // the injected fault.
        const std::wstring package =
            version == 21 ? Package(L"", Line17(L"1", L"180", L"180"), L"Cash='180'") : Package(L"", Line22(), Paid180);
        // Command 0xFF45 closes the receipt. Failing it leaves the lines accepted and the receipt
        // open, which is the state that has to be cancelled.
        Device.Inject(sim::Fault::Error(0x45), {.On = 0xFF45});
        // Version 21 fills slot 0 and version 22 slot 1, so the two texts can be compared after
        // the loop.
        refusals[version - 21] = FailureOf([&] { Receipt(device, package); });
        EXPECT_FALSE(Device.State().OpenReceipt) << version;
        EXPECT_FALSE(device.FIsOpenedCheck) << version;
    }
    EXPECT_EQ(Device.State().Shift.CancelledReceipts, 2);
    // Interface 1.7 gives the device's description alone.
    EXPECT_FALSE(refusals[0].empty());
    EXPECT_EQ(refusals[1], L"Ошибка закрытия чека: " + refusals[0]);
    Receipt(device, Package(L"", Line22(), Paid180));
    // Cancelled receipts are not listed among those of the shift, so after two failures and one
    // success the list has one entry.
    EXPECT_EQ(Device.State().Shift.Receipts.size(), 1u);
}

TEST_F(Receipts22, RefusesABadPackageBeforeOpeningAnything)
{
    TDevice1C& device = Connected(22);
    // In turn: XML that breaks off, a payment type outside the known ones, a quantity that is not
    // a number, and a wrong root element. If a replacement stopped matching, its package would
    // stay good and the expected exception would not come.
    const std::wstring packages[] = {
        L"<CheckPackage><Parameters",
        ReplaceAll(Package(L"", Line22(), Paid180), L"PaymentType='1'", L"PaymentType='7'"),
        ReplaceAll(Package(L"", Line22(), Paid180), L"Quantity='2'", L"Quantity='два'"),
        L"<Document/>",
    };
    for (const std::wstring& package : packages)
        EXPECT_ANY_THROW(Receipt(device, package)) << ToUtf8(package);
    // Neither the opening nor a line was sent. Such packages are refused while they are read,
    // unlike those whose fault shows only when a line is sent and the receipt must be cancelled.
    EXPECT_EQ(Device.Count(0x8D), 0u);
    EXPECT_EQ(Device.Count(0xFF46), 0u);
    EXPECT_FALSE(device.FIsOpenedCheck);
}

TEST_F(Receipts22, AnswersAStorageLossWithTheErrorWhenTheReceiptWasNeverMade)
{
    TDevice1C& device = Connected(22);
    const std::size_t documents = DocumentCount();
    // The storage is lost once at the line and once at the closing. In both cases the command is
    // refused without being carried out, so there is no document to answer with and error 0x2F
    // itself goes to the caller.
    for (const std::uint16_t command : {0xFF46, 0xFF45})
    {
        Device.Inject(sim::Fault::Error(0x2F), {.On = command});
        EXPECT_EQ(CodeOf([&] { Receipt(device, Package(L"", Line22(), Paid180)); }), 0x2F);
        EXPECT_EQ(DocumentCount(), documents);
        EXPECT_FALSE(Device.State().OpenReceipt);
        EXPECT_FALSE(device.FIsOpenedCheck);
    }
    // One restart for each loss: two passes of the loop, two commands.
    EXPECT_EQ(Device.Count(0xFEF3), 2u);
}

TEST_F(Receipts22, TellsTheNumberAndSignOfAReceiptThatTheDeviceClosedWithoutSayingSo)
{
    TDevice1C& device = Connected(22);
    const std::size_t documents = DocumentCount();
    // The storage took the receipt and the answer was lost: nothing is left to cancel after the restart.
    Device.Inject(sim::Fault::ErrorAfter(0x2F), {.On = 0xFF45});
    const TProcessedCheck result = Receipt(device, Package(L"", Line22(), Paid180));
    EXPECT_EQ(Device.Count(0xFEF3), 1u);
    // Asserted before the comparison, because without a new document LastDocument would give the
    // one from before the receipt.
    ASSERT_EQ(DocumentCount(), documents + 1);
    EXPECT_EQ(result.CheckNumber, static_cast<int>(LastDocument().Number));
    EXPECT_EQ(result.FiscalSign, IntToStr(LastDocument().Sign));
    // Nothing is open, so the port is free and cash may be paid in.
    EXPECT_FALSE(device.FIsOpenedCheck);
    device.CashInOutcome(10);
    EXPECT_EQ(Device.Count(0x50), 1u);
}

TEST_F(Receipts22, KeepsAClosedReceiptAndPutsPrintingBackWhereverTheLinkBreaksAfterTheClosing)
{
    TDevice1C& device = Connected(22);
    Device.Change([](sim::Device& d) { d.Tables.SetNumber(17, 1, 7, PrintingBefore); });
    const std::wstring package = Package(L"", Line22(), Paid180);
    // Runs the receipt itself, which is why the result comes by reference: it is filled during the
    // first check and read by the later ones. The document count must be taken before the call. A
    // failed ASSERT leaves only this lambda, and the loops go on with the next cut.
    const auto expectClosedOnce = [&](std::size_t documents, const std::function<void()>& receipt,
                                      const TProcessedCheck& result, const std::string& where) {
        EXPECT_EQ(FailureOf(receipt), NoFailure) << where;
        EXPECT_TRUE(Device.FaultsSpent()) << where;
        // A fault that was not used up would otherwise strike the next receipt of the loop.
        Device.ClearFaults();
        ASSERT_EQ(DocumentCount(), documents + 1) << where;
        EXPECT_EQ(result.CheckNumber, static_cast<int>(LastDocument().Number)) << where;
        EXPECT_EQ(result.FiscalSign, IntToStr(LastDocument().Sign)) << where;
        EXPECT_EQ(Device.State().Tables.Number(17, 1, 7), PrintingBefore) << where;
    };

    // The first receipt on the device learns what later ones know.
    Receipt(device, package, true);
    // Starts the record at the second receipt, so that exchange numbers are counted from the
    // beginning of a receipt, as the injection below needs them.
    Device.ClearRecord();
    Receipt(device, package, true);
    // The numbers are used again as Nth, so the recorded receipt has to be of the same kind as
    // those in the loop: same package, also electronic.
    const std::vector<int> afterClosing = ExchangesAfterClosing();
    // Waiting for the printer and the printing put back.
    ASSERT_GE(afterClosing.size(), 3u);
    for (const int exchange : afterClosing)
        for (const auto& [when, cut] : Cuts)
        {
            const std::size_t documents = DocumentCount();
            Device.Inject(cut(), {.Nth = exchange});
            TProcessedCheck result;
            expectClosedOnce(
                documents, [&] { result = Receipt(device, package, true); }, result,
                "link cut " + std::string(when) + " exchange " + std::to_string(exchange));
        }

    // A closing that got no answer leaves the receipt's number and sign to be read from the storage.
    for (const std::uint16_t read : {0xFF01, 0xFF0A})
        for (const auto& [when, cut] : Cuts)
        {
            const std::size_t documents = DocumentCount();
            // Two faults work together: the closing is carried out but answered with an error, and
            // then the read that should supply the number or sign is cut as well. FaultsSpent in
            // the shared check proves that both were met.
            Device.Inject(sim::Fault::ErrorAfter(0x2F), {.On = 0xFF45});
            Device.Inject(cut(), {.On = read});
            TProcessedCheck result;
            expectClosedOnce(
                documents, [&] { result = Receipt(device, package); }, result,
                "link cut " + std::string(when) + " " + std::to_string(read));
        }
}

TEST_F(Receipts22, MakesTheReceiptOnceMoreWhenTheDeviceStillHasItOpen)
{
    TDevice1C& device = Connected(22);
    const std::size_t documents = DocumentCount();
    // The storage is lost at the line, and the cancel after it does not get through either.
    Device.Inject(sim::Fault::Error(0x2F), {.On = 0xFF46});
    Device.Inject(sim::Fault::Error(0x50), {.On = 0x88});
    const CapturedLog log;
    // Differs from a loss where the cancel succeeds: there the caller gets error 0x2F, here the
    // receipt still open is got rid of and the whole receipt is made again, so the caller sees an
    // ordinary result.
    const TProcessedCheck result = Receipt(device, Package(L"", Line22(), Paid180));
    // The recovery writes under the name of the device's own class.
    EXPECT_THAT(log.Text(), HasSubstr(L"] TDevice1C 2F error handling - repeat receipt\r\n"));
    EXPECT_EQ(DocumentCount(), documents + 1);
    EXPECT_EQ(result.CheckNumber, static_cast<int>(LastDocument().Number));
    // The abandoned first attempt counts as cancelled once; the repeated one is the single new
    // document.
    EXPECT_EQ(Device.State().Shift.CancelledReceipts, 1);
}

// Codes on both sides of the known range give the same fallback text: 7 still has a name and 8 has
// none, and item kind 0 lies below the first.
TEST_F(Receipts22, NamesPaymentMethodsAndItemKinds)
{
    EXPECT_EQ(PaymentTypeSignToStr(1), L"ПРЕДОПЛАТА 100%");
    EXPECT_EQ(PaymentTypeSignToStr(7), L"ОПЛАТА КРЕДИТА");
    EXPECT_EQ(PaymentTypeSignToStr(8), L"НЕИЗВ.");
    EXPECT_EQ(PaymentItemSignToStr(15), L"ВНЕРЕЛЕАЛИЗАЦИОННЫЙ ДОХОД");
    EXPECT_EQ(PaymentItemSignToStr(19), L"ЗАЛОГ");
    EXPECT_EQ(PaymentItemSignToStr(0), L"НЕИЗВ.");
}

} // namespace
} // namespace tovex::test

namespace tovex::test
{
namespace
{

// A model of the second family, which takes an item's tags before the item.
sim::Profile SecondFamily()
{
    // The suite's parameters are pointers to functions without arguments, so a profile with an
    // added capability needs a function of its own.
    return sim::Profile::SecondFamily().With(sim::Capability::Brunvel);
}

// The same receipt on each model family and storage format.
class Receipts22OnEachModel : public Receipts22, public testing::WithParamInterface<sim::Profile (*)()>
{
public:
    // The first pair of parentheses fetches the function pointer and the second calls it.
    // GoogleTest sets the parameter before it constructs the fixture, so it can be read here.
    Receipts22OnEachModel() : Receipts22(GetParam()()) {}
};

// Cash of 100 and 80 by card pay the 180 of the line, so the total is 18000 and the cashless part
// 8000 kopecks, whatever order the model wants item and tags in.
TEST_P(Receipts22OnEachModel, MakesTheReceiptWithItsItemTags)
{
    TDevice1C& device = Connected(22);
    const TProcessedCheck result =
        Receipt(device, Package(L"CustomerEmail='a@b.ru'", Line22(L"CountryOfOrigin='643'"),
                                L"Cash='100' ElectronicPayment='80' AdvancePayment='0' Credit='0' CashProvision='0'"));
    const sim::FiscalDocument document = LastDocument();
    ASSERT_EQ(document.Type, sim::DocumentType::Receipt);
    EXPECT_EQ(sim::FindNumber(document.Tags, sim::Tag::Total), 18000u);
    EXPECT_EQ(sim::FindNumber(document.Tags, sim::Tag::Cashless), 8000u);
    const std::vector<sim::Octets> items = sim::FindTags(document.Tags, sim::Tag::Item);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(sim::FindText(items[0], 1230), "643");
    EXPECT_EQ(result.CheckNumber, static_cast<int>(document.Number));
    EXPECT_FALSE(device.FIsOpenedCheck);
}

INSTANTIATE_TEST_SUITE_P(Models, Receipts22OnEachModel,
                         testing::Values(&sim::Profile::Ffd12, &sim::Profile::Ffd105, &SecondFamily));

} // namespace
} // namespace tovex::test
