/*
 * Sends XML packages through TDevice1C3::ProcessCheck32 to a simulated device and compares the
 * stored fiscal document, the raw command bytes and the output XML with what the package asked
 * for. The fixture opens the device and its session while it is constructed, so a test body can
 * make a receipt at once. Much of the code follows two device settings, the tax mode and the
 * printing, which a receipt changes for itself and must put back on success, on failure and after
 * a broken link. Derived fixtures repeat this on other profiles, where the tax field or the way a
 * correction is made differs.
 */
#include "device_fixture.h"

#include "foundation/driver_error.h"
#include "foundation/xml.h"
#include "onec/device/device3.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "support/checks.h"
#include "support/foundation/captured_log.h"
#include "support/simulator/tlv.h"
#include "support/typelib/driver_rig.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using namespace sim::literals;
using testing::HasSubstr;

// With no extra parameters the text ends in "TaxationSystem='0' />", with a space before the
// slash, and several tests search for exactly that to insert child elements. The default cash of
// 300 pays for TwoLines; the last argument goes in after Payments.
std::wstring Package(std::wstring_view parameters, std::wstring_view positions,
                     std::wstring_view payments = L"Cash='300' ElectronicPayment='0'", std::wstring_view more = L"")
{
    return Format(L"<CheckPackage><Parameters CashierName='Иванов' OperationType='1' TaxationSystem='0' %s/>"
                  L"<Positions>%s</Positions><Payments %s PrePayment='0' PostPayment='0' Barter='0'/>%s"
                  L"</CheckPackage>",
                  parameters, positions, payments, more);
}

// The quantity is 1, so the same text serves as price and as amount. The VAT rate has no default
// and must come in the attributes.
std::wstring Line(std::wstring_view name, std::wstring_view amount, std::wstring_view attributes)
{
    return Format(L"<FiscalString Name='%s' Quantity='1' PriceWithDiscount='%s' AmountWithDiscount='%s' "
                  L"DiscountAmount='' Department='1' PaymentMethod='4' CalculationSubject='1' %s/>",
                  name, amount, amount, attributes);
}

// The tax is contained in the price: 200 × 20 / 120 = 33.33 and 100 × 10 / 110 = 9.09. Together
// the lines make 300.
const std::wstring TwoLines =
    Line(L"Чай", L"200", L"VATRate='20' VATAmount='33.33'") + Line(L"Хлеб", L"100", L"VATRate='10' VATAmount='9.09'");

// Table 1 field 14 tells the device whether it works out the taxes itself.
constexpr int TaxModeTable = 1;
// Holds for the profiles of the first family; the second family keeps the same setting in field 6
// of the table.
constexpr int TaxModeField = 14;

class Receipts3 : public Device1C
{
public:
    explicit Receipts3(const sim::Profile& profile = sim::Profile::Ffd12()) : Device1C(profile) {}

    // Clears the record last, so that counts in the tests leave out the opening of the device and
    // of the shift.
    TDevice1C3& WithShift()
    {
        TDevice1C3& device = Opened<TDevice1C3>();
        device.OpenSession();
        Device.ClearRecord();
        return device;
    }

    // Returns the output XML, which stays empty here if ProcessCheck32 throws, as the exception
    // passes straight through.
    std::wstring Receipt(std::wstring_view package, bool electronically = false, bool correction = false)
    {
        std::wstring output;
        device.ProcessCheck32(electronically, package, output, correction);
        return output;
    }

    // The reference points into a copy kept by the fixture, and the next call replaces that copy.
    // Take the document anew after each receipt and do not keep an older reference across a call.
    const sim::FiscalDocument& LastDocument() const
    {
        FDocuments = Device.State().Storage.Documents;
        return FDocuments.back();
    }

    std::size_t DocumentCount() const { return Device.State().Storage.Documents.size(); }

    // Initialised by opening the device, so this happens before any test body. Members declared
    // below do not exist yet at that moment, so WithShift must not use LastDocument.
    TDevice1C3& device = WithShift();

private:
    mutable std::vector<sim::FiscalDocument> FDocuments;
};

// An attribute that is absent gives "<missing>", which keeps it apart from one that is present but
// empty. A missing element is not covered by this fallback.
std::wstring Attribute(const std::wstring& xml, std::wstring_view name)
{
    const XmlDocument document = XmlDocument::Parse(xml);
    return document.Root(L"DocumentOutputParameters").Child(L"Parameters").Attribute(name).value_or(L"<missing>");
}

// Cash of 100 and 200 by card cover the two lines of 200 and 100, so the stored amounts are 10000,
// 20000 and 30000 kopecks.
TEST_F(Receipts3, MakesTheReceiptAndTellsWhatTheDeviceClosed)
{
    const std::wstring output =
        Receipt(Package(L"CustomerEmail='a@b.ru'", TwoLines, L"Cash='100' ElectronicPayment='200'"));

    const sim::FiscalDocument& document = LastDocument();
    ASSERT_EQ(document.Type, sim::DocumentType::Receipt);
    EXPECT_EQ(sim::FindNumber(document.Tags, sim::Tag::SettlementSign), 1u);
    EXPECT_EQ(sim::FindNumber(document.Tags, sim::Tag::Total), 30000u);
    EXPECT_EQ(sim::FindNumber(document.Tags, sim::Tag::Cash), 10000u);
    EXPECT_EQ(sim::FindNumber(document.Tags, sim::Tag::Cashless), 20000u);
    EXPECT_EQ(sim::FindText(document.Tags, 1008), "a@b.ru");
    EXPECT_EQ(sim::FindTags(document.Tags, sim::Tag::Item).size(), 2u);
    // The VAT given by 1C, not worked out by the device: 33.33 and 9.09.
    EXPECT_EQ(sim::FindNumber(document.Tags, 1102), 3333u);
    EXPECT_EQ(sim::FindNumber(document.Tags, 1103), 909u);
    EXPECT_EQ(sim::FindText(document.Tags, sim::Tag::Cashier), "Иванов");

    EXPECT_EQ(Attribute(output, L"CheckNumber"), IntToStr(document.Number));
    EXPECT_EQ(Attribute(output, L"FiscalSign"), IntToStr(document.Sign));
    EXPECT_EQ(Attribute(output, L"ShiftNumber"), L"1");
    // The first receipt of the first shift, hence 1 for both the shift and the receipt within it.
    EXPECT_EQ(Attribute(output, L"ShiftClosingCheckNumber"), L"1");
    EXPECT_EQ(Attribute(output, L"PrintError"), L"false");
    EXPECT_FALSE(device.FIsOpenedCheck);
}

// Both cells start at 0, so the change to 1 and the return to 0 each show up as a write.
TEST_F(Receipts3, SwitchesTheTaxSettingForTheReceiptOnlyAndPrintingOffForAnElectronicOne)
{
    Device.Change([](sim::Device& d) {
        d.Tables.SetNumber(TaxModeTable, 1, TaxModeField, 0);
        d.Tables.SetNumber(17, 1, 7, 0);
    });
    Receipt(Package(L"", TwoLines), true);

    // Each setting was written on for the receipt and back afterwards.
    std::vector<sim::Octets> writes;
    for (const auto& command : Device.Executed(0x1E))
    {
        // Cuts off the first five bytes of the command. What remains is the table, the row in two
        // bytes with the low one first, the field and the value.
        const sim::Octets write(command.begin() + 5, command.end());
        // Five bytes mean a value of one byte. Only the field is tested here; the table is checked
        // by the comparison with the expected bytes.
        if (write.size() == 5 && (write[3] == TaxModeField || write[3] == 7))
            writes.push_back(write);
    }
    // "01 01 00 0E 01" is table 1, row 1, field 14, value 1, and 11 in the next is table 17. The
    // settings come back in the reverse order of their change: taxes on, printing changed,
    // printing back, taxes back.
    EXPECT_THAT(writes, testing::ElementsAre("01 01 00 0E 01"_hex, "11 01 00 07 01"_hex, "11 01 00 07 00"_hex,
                                             "01 01 00 0E 00"_hex));
    EXPECT_EQ(Device.State().Tables.Number(TaxModeTable, 1, TaxModeField), 0u);

    // Kept for a repeated document.
    device.Params().UseRepeatDocument = true;
    Receipt(Package(L"", TwoLines));
    EXPECT_EQ(Device.State().Tables.Number(TaxModeTable, 1, TaxModeField), 1u);
}

TEST_F(Receipts3, RefusesABadPackageBeforeOpeningAnything)
{
    // The second text is a word that the message must contain; where it is empty, failing at all
    // is enough. A wrong root element is reported through the missing OperationType, like a
    // Parameters element without it.
    const std::pair<std::wstring, std::wstring_view> packages[] = {
        {L"<CheckPackage><Parameters", L""},
        {L"<CheckPackage><Parameters CashierName='Иванов' TaxationSystem='0'/></CheckPackage>", L"OperationType"},
        {Package(L"", Line(L"Чай", L"сто", L"VATRate='20'")), L""},
        {Package(L"", Line(L"Чай", L"100", L"VATRate='15'")), L""},
        {L"<Other/>", L"OperationType"},
        {ReplaceAll(Package(L"", TwoLines), L"OperationType='1'", L"OperationType='5'"), L"OperationType"},
    };
    const std::size_t documents = DocumentCount();
    for (const auto& [package, named] : packages)
    {
        const std::wstring failure = FailureOf([&] { Receipt(package); });
        EXPECT_NE(failure, NoFailure) << ToUtf8(package);
        if (!named.empty())
        {
            EXPECT_THAT(ToUtf8(failure), testing::HasSubstr(ToUtf8(named))) << ToUtf8(package);
        }
        EXPECT_EQ(Device.Count(0xFF46), 0u);
        EXPECT_FALSE(Device.State().OpenReceipt);
    }
    EXPECT_EQ(DocumentCount(), documents);
    // Uses the last package by its index, the one with operation type 5, so a new entry belongs
    // after it or this index has to follow.
    EXPECT_EQ(CodeOf([&] { Receipt(packages[5].first); }), -9);
    // The lock went with the failure.
    EXPECT_EQ(Driver.LockPortTimeout(), 0);
    // Gives back the lock that the check itself has just taken.
    Driver.UnlockPort();
}

TEST_F(Receipts3, RefusesAnAmountThatMoneyCannotHoldRatherThanSellingForNothing)
{
    const std::size_t documents = DocumentCount();
    const std::wstring failure =
        FailureOf([&] { Receipt(Package(L"", Line(L"Чай", L"1e16", L"VATRate='20' VATAmount='1'"))); });
    EXPECT_THAT(ToUtf8(failure), testing::HasSubstr("Invalid floating point operation"));
    EXPECT_EQ(DocumentCount(), documents);
    EXPECT_FALSE(Device.State().OpenReceipt);

    // Clears what the refused receipt sent, so that an empty record below speaks for the cash
    // operation alone.
    Device.ClearRecord();
    const sim::Money cash = Device.State().Cash;
    // The negative sum tries the other end of the range. It has to be refused before a single
    // command is sent, and the cash in the device must not move.
    EXPECT_THAT(ToUtf8(FailureOf([&] {
                    device.CashInOutcome32(-1e16, L"<InputParameters><Parameters CashierName='x'/></InputParameters>");
                })),
                testing::HasSubstr("Invalid floating point operation"));
    EXPECT_TRUE(Device.Executed().empty());
    EXPECT_EQ(Device.State().Cash, cash);
}

TEST_F(Receipts3, CancelsAFailedReceiptRestoresTheSettingAndTakesTheNext)
{
    Device.Change([](sim::Device& d) { d.Tables.SetNumber(TaxModeTable, 1, TaxModeField, 0); });
    // The first line is accepted and the second refused, so a receipt that already holds an item
    // has to be cancelled.
    Device.Inject(sim::Fault::Error(0x33), {.On = 0xFF46, .Nth = 2});

    EXPECT_THAT(ToUtf8(FailureOf([&] { Receipt(Package(L"", TwoLines)); })), testing::HasSubstr("Ошибка FNOperation"));
    EXPECT_FALSE(Device.State().OpenReceipt);
    EXPECT_FALSE(device.FIsOpenedCheck);
    // The setting began at 0 and was changed for the receipt, so 0 here means that it was put back
    // on the way out of the failure.
    EXPECT_EQ(Device.State().Tables.Number(TaxModeTable, 1, TaxModeField), 0u);

    const std::size_t documents = DocumentCount();
    Receipt(Package(L"", TwoLines));
    EXPECT_EQ(DocumentCount(), documents + 1);
    // Exactly 300.00: nothing of the line accepted in the failed receipt is carried over into this
    // one.
    EXPECT_EQ(sim::FindNumber(LastDocument().Tags, sim::Tag::Total), 30000u);
}

TEST_F(Receipts3, SendsTheReceiptWideTags)
{
    // The 300 is paid by card while the detail names only 123.4; the receipt is made all the same,
    // and the detail goes into its tag as given.
    const std::wstring package = Package(
        L"AgentType='3' AdditionalAttribute='42'",
        Line(L"Чай", L"300", L"VATRate='none'") + L"<TextString Text='Спасибо'/>", L"Cash='0' ElectronicPayment='300'",
        L"<ElectronicPaymentInfo><ElectronicPayment Amount='123.4' PaymentMethod='2' Identifiers='x'/>"
        L"</ElectronicPaymentInfo>");
    // Opens the self-closing Parameters element to give it two children. Here no space stands
    // before the slash, because the extra parameters fill that place.
    Receipt(ReplaceAll(package, L"AgentType='3' AdditionalAttribute='42'/>",
                       L"AgentType='3' AdditionalAttribute='42'><UserAttribute Name='Имя' Value='Значение'/>"
                       L"<OperationalAttribute OperationID='7' OperationData='op'/></Parameters>"));

    const sim::Octets& tags = LastDocument().Tags;
    // Agent type 3 is sent as the bit 1 << 3 = 8.
    EXPECT_EQ(sim::FindNumber(tags, 1057), 8u);
    EXPECT_EQ(sim::FindText(tags, 1192), "42");
    const auto payment = sim::FindTag(tags, 1235);
    ASSERT_TRUE(payment);
    // Whole kopecks in six bytes, not the text 123.40.
    EXPECT_EQ(sim::FindTag(*payment, 1082), "34 30 00 00 00 00"_hex);
    EXPECT_EQ(sim::FindNumber(*payment, 1236), 2u);
    const auto operational = sim::FindTag(tags, 1270);
    ASSERT_TRUE(operational);
    EXPECT_EQ(sim::FindNumber(*operational, 1271), 7u);
    // No date was given, so none goes with the requisite.
    EXPECT_FALSE(sim::FindTag(*operational, 1273));
    const auto user = sim::FindTag(tags, 1084);
    ASSERT_TRUE(user);
    EXPECT_EQ(sim::FindText(*user, 1085), "Имя");
    EXPECT_THAT(Device.Tape(), testing::HasSubstr("Спасибо"));
    EXPECT_THAT(Device.Tape(), testing::HasSubstr("ДОП.РЕКВ."));
}

TEST_F(Receipts3, SendsTheCorrectionTagsOnlyWithACorrection)
{
    // One package serves for both calls, so only the last argument of Receipt decides whether the
    // correction data is sent or passed over.
    const std::wstring package =
        ReplaceAll(Package(L"", Line(L"Чай", L"300", L"VATRate='none'")), L"TaxationSystem='0' />",
                   L"TaxationSystem='0'><CorrectionData Type='1' Date='2026-12-01T10:00:00' "
                   L"Number='17'/></Parameters>");
    Receipt(package);
    EXPECT_FALSE(sim::FindTag(LastDocument().Tags, 1173));

    Receipt(package, false, true);
    const sim::FiscalDocument& correction = LastDocument();
    EXPECT_EQ(correction.Type, sim::DocumentType::Correction);
    EXPECT_EQ(sim::FindNumber(correction.Tags, 1173), 1u);
    EXPECT_EQ(sim::FindText(correction.Tags, 1179), "17");
}

TEST_F(Receipts3, GathersTheTaxesOfTheLinesForTheClosing)
{
    Receipt(
        Package(L"", Line(L"Чай", L"200", L"VATRate='20' VATAmount='33.33'") + Line(L"Хлеб", L"100", L"VATRate='0'")));
    // Reads the raw closing command, because the order of the tax sums shows only in its bytes.
    const sim::Octets close = Device.Last(0xFF45);
    // The taxes of the closing, five bytes each, follow the sixteen payments and the rounding: 33.33, then nothing for
    // 10 %, then the whole 100.00 of the zero rate.
    ASSERT_GE(close.size(), 6u + 16 * 5 + 1 + 3 * 5);
    // Six bytes come first, then 16 × 5 of payments and one of rounding, so the taxes begin at 6 +
    // 80 + 1 = 87. The sums are low byte first: 3333 is hex 0D05, sent as 05 0D, and 10000 is hex
    // 2710, sent as 10 27. For the zero rate the sum is the amount of the line, as there is no tax
    // to send.
    EXPECT_EQ(sim::Octets(close.begin() + 87, close.begin() + 102), "05 0D 00 00 00 00 00 00 00 00 10 27 00 00 00"_hex);
}

TEST_F(Receipts3, BindsTheMarkingCodeOfAnFfd12Line)
{
    // "0104601234567893215abcde" in Base64.
    Device.Change([](sim::Device& d) { d.Tables.SetNumber(TaxModeTable, 1, TaxModeField, 0); });
    device.Params().IncludeUncheckedMarkingCode = true;
    Receipt(Package(L"", Line(L"Чай", L"300", L"VATRate='none' MarkingCode='MDEwNDYwMTIzNDU2Nzg5MzIxNWFiY2Rl'")));
    // One line with one marking code must be bound exactly once.
    EXPECT_EQ(Device.Count(0xFF67), 1u);
}

TEST_F(Receipts3, AnswersAStorageLossBeforeTheClosingWithTheError)
{
    // The loss comes at a line, before the closing, so there can be no document: the device is
    // restarted once and the caller gets the error with its own code 0x2F.
    Device.Inject(sim::Fault::Error(0x2F), {.On = 0xFF46});
    const std::size_t documents = DocumentCount();

    EXPECT_EQ(CodeOf([&] { Receipt(Package(L"", TwoLines)); }), 0x2F);
    EXPECT_EQ(Device.Count(0xFEF3), 1u);
    EXPECT_EQ(DocumentCount(), documents);
    EXPECT_FALSE(Device.State().OpenReceipt);
}

TEST_F(Receipts3, KeepsAReceiptThatTheDeviceClosedWithoutSayingSo)
{
    // The storage took the receipt and the answer was lost: nothing is left to cancel after the restart.
    Device.Inject(sim::Fault::ErrorAfter(0x2F), {.On = 0xFF45});
    const std::size_t documents = DocumentCount();

    const std::wstring output = Receipt(Package(L"", TwoLines));
    EXPECT_EQ(Device.Count(0xFEF3), 1u);
    EXPECT_EQ(DocumentCount(), documents + 1);
    EXPECT_EQ(Attribute(output, L"CheckNumber"), IntToStr(LastDocument().Number));
    // An ordinary receipt answers false here. After a closing that ended in an error the caller is
    // told that the printing may have gone wrong, although number and sign are known.
    EXPECT_EQ(Attribute(output, L"PrintError"), L"true");
}

class ReceiptsAfterClosing : public Receipts3
{
public:
    // An electronic receipt on a device whose two settings it changes for itself. The first receipt on the device
    // learns what later ones know; the second is recorded, so that the exchanges after its closing can be counted.
    std::wstring RecordedReceipt()
    {
        // The tax mode of 0 has to be changed for the receipt, and so does the printing value
        // PrintingBefore. Both returns thus need exchanges with the device, which are the ones the
        // tests cut.
        Device.Change([](sim::Device& d) {
            d.Tables.SetNumber(TaxModeTable, 1, TaxModeField, 0);
            d.Tables.SetNumber(17, 1, 7, PrintingBefore);
        });
        Receipt(Electronic, true);
        Device.ClearRecord();
        // The output of the recorded receipt, made without a fault, serves as the pattern for the
        // receipts made with one.
        return Receipt(Electronic, true);
    }

    const std::wstring Electronic = Package(L"", TwoLines);
};

TEST_F(ReceiptsAfterClosing, KeepsAClosedReceiptAndPutsItsSettingsBackWhereverTheLinkBreaksAfterTheClosing)
{
    const std::wstring clean = RecordedReceipt();
    // ASSERT_GE on this list also keeps the test from passing with nothing done, since an empty
    // list would skip the loops below.
    const std::vector<int> afterClosing = ExchangesAfterClosing();
    // Waiting for the printer, the two settings put back, the four reads of the output.
    ASSERT_GE(afterClosing.size(), 9u);
    for (const int exchange : afterClosing)
        for (const auto& [when, cut] : Cuts)
        {
            const std::string where = "link cut " + std::string(when) + " exchange " + std::to_string(exchange);
            // Taken for each cut, as each pass adds a document of its own.
            const std::size_t documents = DocumentCount();
            Device.Inject(cut(), {.Nth = exchange});
            std::wstring output;
            EXPECT_EQ(FailureOf([&] { output = Receipt(Electronic, true); }), NoFailure) << where;
            EXPECT_TRUE(Device.FaultsSpent()) << where;
            // Also brings the link back for the pass that follows, should the fault not have been
            // used up.
            Device.ClearFaults();

            ASSERT_EQ(DocumentCount(), documents + 1) << where;
            // Read again after reconnecting: all of it, as without the cut.
            EXPECT_EQ(Attribute(output, L"CheckNumber"), IntToStr(LastDocument().Number)) << where;
            EXPECT_EQ(Attribute(output, L"FiscalSign"), IntToStr(LastDocument().Sign)) << where;
            // The number within the shift grows with each pass, so it is compared with the count
            // of receipts and not with the clean output.
            EXPECT_EQ(Attribute(output, L"ShiftClosingCheckNumber"), IntToStr(Device.State().Shift.Receipts.size()))
                << where;
            // These have to be the same as without a fault. That includes DateTime, so the
            // simulated time must not differ between the passes.
            for (const std::wstring_view name : {L"ShiftNumber", L"AddressSiteInspections", L"DateTime", L"PrintError"})
                EXPECT_EQ(Attribute(output, name), Attribute(clean, name)) << where << " " << ToUtf8(name);
            EXPECT_EQ(Device.State().Tables.Number(17, 1, 7), PrintingBefore) << where;
            EXPECT_EQ(Device.State().Tables.Number(TaxModeTable, 1, TaxModeField), 0u) << where;
        }
}

TEST_F(ReceiptsAfterClosing, AnswersAClosedReceiptWithWhatItCouldReadWhenTheLinkStaysDown)
{
    RecordedReceipt();
    // The first exchange after the closing. From there on nothing gets through, while the closing
    // itself has still been answered.
    const int closed = ExchangesAfterClosing().front();
    const std::size_t documents = DocumentCount();

    Device.Inject(sim::Fault::DropBefore(), {.Nth = closed, .Times = sim::Forever});
    // Started after the recorded receipts, so the messages found below come from the receipt whose
    // link was lost.
    const CapturedLog log;
    std::wstring output;
    EXPECT_EQ(FailureOf([&] { output = Receipt(Electronic, true); }), NoFailure);
    // The link has to work again before RestoreSettings below can reach the device.
    Device.ClearFaults();

    ASSERT_EQ(DocumentCount(), documents + 1);
    // The closing's own answer gave the number and the sign; the rest is left empty.
    EXPECT_EQ(Attribute(output, L"CheckNumber"), IntToStr(LastDocument().Number));
    EXPECT_EQ(Attribute(output, L"FiscalSign"), IntToStr(LastDocument().Sign));
    // A number that could not be read answers 0 and a text answers empty. Both attributes are
    // still present, otherwise Attribute would give "<missing>".
    EXPECT_EQ(Attribute(output, L"ShiftNumber"), L"0");
    EXPECT_EQ(Attribute(output, L"AddressSiteInspections"), L"");
    EXPECT_EQ(Attribute(output, L"PrintError"), L"false");
    // Three separate messages show that each step after the closing is tried by itself: a failure
    // to restore the printing does not keep the tax mode or the reading of the shift from being
    // tried.
    EXPECT_THAT(log.Text(), HasSubstr(L"[ERROR] TDevice1C3 Error restoring printing option: "));
    EXPECT_THAT(log.Text(), HasSubstr(L"[ERROR] TDevice1C3 Error restoring taxation mode: "));
    EXPECT_THAT(log.Text(), HasSubstr(L"[ERROR] TDevice1C3 Error reading the shift: "));
    // Still owed to the register, and put back before anything else is done on the device.
    EXPECT_NE(Device.State().Tables.Number(17, 1, 7), PrintingBefore);
    EXPECT_EQ(Device.State().Tables.Number(TaxModeTable, 1, TaxModeField), 1u);
    // Writes both values that the receipt could not put back. Until then the device is left with
    // the settings of the electronic receipt.
    device.RestoreSettings();
    EXPECT_EQ(Device.State().Tables.Number(17, 1, 7), PrintingBefore);
    EXPECT_EQ(Device.State().Tables.Number(TaxModeTable, 1, TaxModeField), 0u);
}

TEST_F(Receipts3, PrintsACopyOnlyOfTheLastDocument)
{
    Receipt(Package(L"", TwoLines));
    // Kept as a number so that its neighbours can be built from it: one less is a real document
    // but not the last one.
    const int last = static_cast<int>(LastDocument().Number);
    device.Params().UseRepeatDocument = true;

    EXPECT_EQ(CodeOf([&] { device.PrintCheckCopy(IntToStr(last - 1)); }), -41);
    EXPECT_EQ(FailureOf([&] { device.PrintCheckCopy(IntToStr(last - 1)); }), L"Документ не найден");
    // Both refused calls ended before the copy command was sent; the next call, with the right
    // number, sends the first.
    EXPECT_EQ(Device.Count(0x8C), 0u);
    device.PrintCheckCopy(IntToStr(last));
    EXPECT_EQ(Device.Count(0x8C), 1u);
    EXPECT_EQ(FailureOf([&] { device.PrintCheckCopy(L"12a"); }), L"Некорректный формат номера документа");

    // From the journal too, a number past 32 bits is no document's, not the one it would wrap to.
    device.Params().UseRepeatDocument = false;
    // The added value is 2 to the power of 32. For document 3 the text would be 4294967299, whose
    // low 32 bits are 3 again, so cutting it short would print a copy for a wrong number.
    EXPECT_EQ(FailureOf([&] { device.PrintCheckCopy(IntToStr(last + 0x1'0000'0000LL)); }),
              L"Некорректный формат номера документа");
}

TEST_F(Receipts3, DoesNothingInTheKgMode)
{
    device.Params().KgKKTEnabled = true;
    device.Params().ODEnabled = true;
    std::wstring output = L"as given";
    // The package is broken XML on purpose: if it were read at all, the call would throw. The
    // output keeps the text that it came with, and no command goes out.
    device.ProcessCheck32(false, L"<bad", output, false);
    EXPECT_EQ(output, L"as given");
    EXPECT_TRUE(Device.Executed().empty());
}

class Receipts3SecondFamily : public Receipts3
{
public:
    Receipts3SecondFamily() : Receipts3(sim::Profile::SecondFamily()) {}
};

TEST_F(Receipts3SecondFamily, KeepsItsTaxSettingInField6AndLeavesPrintingAlone)
{
    // Field 6 starts at 0, so that the change for the receipt and its return are both written.
    Device.Change([](sim::Device& d) { d.Tables.SetNumber(TaxModeTable, 1, 6, 0); });
    Receipt(Package(L"", TwoLines), true);

    std::vector<sim::Octets> writes;
    for (const auto& command : Device.Executed(0x1E))
    {
        const sim::Octets write(command.begin() + 5, command.end());
        // Wider than the field alone: a write to another field of table 1, such as 14, or to the
        // printing cell would be kept too and break the comparison, although the receipt is
        // electronic.
        if (write.size() == 5 && (write[0] == TaxModeTable || (write[0] == 17 && write[3] == 7)))
            writes.push_back(write);
    }
    EXPECT_THAT(writes, testing::ElementsAre("01 01 00 06 01"_hex, "01 01 00 06 00"_hex));
    EXPECT_EQ(sim::FindNumber(LastDocument().Tags, sim::Tag::Total), 30000u);
}

class Corrections3Ffd105 : public Receipts3
{
public:
    Corrections3Ffd105() : Receipts3(sim::Profile::Ffd105()) {}
};

TEST_F(Corrections3Ffd105, BuildsTheCorrectionFromItsTotalsWithTheAddedRates)
{
    // The second line has the 5 % rate, one of the added ones: 100 × 5 / 105 = 4.76. Its sum
    // travels apart from the six older taxes.
    const std::wstring package =
        ReplaceAll(Package(L"", Line(L"Чай", L"200", L"VATRate='20' VATAmount='33.33'") +
                                    Line(L"Хлеб", L"100", L"VATRate='5' VATAmount='4.76'")),
                   L"TaxationSystem='0' />",
                   L"TaxationSystem='0'><CorrectionData Type='1' Description='Пересчёт' Number='9'/>"
                   L"</Parameters>");
    const std::wstring output = Receipt(package, false, true);

    // No line is sent with this profile. The device gets the sums of the whole package in one
    // command, so they must be added up beforehand.
    EXPECT_EQ(Device.Count(0xFF46), 0u);
    const sim::Octets build = Device.Last(0xFF4A);
    // Type and sign, twelve sums (the total, the five payments, the six taxes), the tax system, the four added taxes.
    ASSERT_EQ(build.size(), 6u + 2 + 12 * 5 + 1 + 4 * 5);
    EXPECT_EQ(sim::Octets(build.begin() + 6, build.begin() + 8), "01 01"_hex);
    // The sums start at byte 8, five bytes each, low byte first. The total 30000 is hex 7530. Six
    // sums later, at 8 + 6 × 5 = 38, the first tax is 3333, hex 0D05. After twelve sums and the
    // tax system, at 8 + 60 + 1 = 69, stands the first added tax, 476 or hex 01DC.
    EXPECT_EQ(sim::Octets(build.begin() + 8, build.begin() + 13), "30 75 00 00 00"_hex);
    EXPECT_EQ(sim::Octets(build.begin() + 38, build.begin() + 43), "05 0D 00 00 00"_hex);
    EXPECT_EQ(sim::Octets(build.begin() + 69, build.begin() + 74), "DC 01 00 00 00"_hex);
    const sim::FiscalDocument& document = LastDocument();
    EXPECT_EQ(document.Type, sim::DocumentType::Correction);
    EXPECT_EQ(sim::FindText(document.Tags, 1177), "Пересчёт");
    // No date was given: no tag 1178 that would read as a day in 2036.
    EXPECT_FALSE(sim::FindTag(document.Tags, 1178));
    EXPECT_EQ(Attribute(output, L"CheckNumber"), IntToStr(document.Number));
}

TEST_F(Corrections3Ffd105, RefusesATaxSumThatMoneyCannotHold)
{
    const std::size_t documents = DocumentCount();
    // The amount of the line is good and only its tax is too large, so the check has to cover the
    // tax sums as well, before the correction is built.
    const std::wstring package = Package(L"", Line(L"Чай", L"200", L"VATRate='5' VATAmount='1e16'"));
    EXPECT_THAT(ToUtf8(FailureOf([&] { Receipt(package, false, true); })),
                testing::HasSubstr("Invalid floating point operation"));
    EXPECT_EQ(Device.Count(0xFF4A), 0u);
    EXPECT_EQ(DocumentCount(), documents);
}

TEST_F(Corrections3Ffd105, CancelsTheStorageDocumentOfAFailedCorrection)
{
    // Fails the command that builds the correction, at a point where the storage has already begun
    // a document.
    Device.Inject(sim::Fault::Error(0x33), {.On = 0xFF4A});
    const std::wstring package = Package(L"", Line(L"Чай", L"200", L"VATRate='20' VATAmount='33.33'"));
    EXPECT_EQ(CodeOf([&] { Receipt(package, false, true); }), 0x33);
    // A correction of this kind opens no receipt, so it is the begun storage document that has to
    // be dropped. Left in place, it would stand in the way of the next one, which the last lines
    // make with the same package.
    EXPECT_EQ(Device.Count(0xFF08), 1u);
    EXPECT_EQ(Device.State().Storage.Begun, sim::Draft::None);
    Receipt(package, false, true);
    EXPECT_EQ(LastDocument().Type, sim::DocumentType::Correction);
}

} // namespace
} // namespace tovex::test
