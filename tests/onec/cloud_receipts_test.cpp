/*
 * Sends 1C's XML packages through two cloud devices, one for each interface, to a fake HTTP
 * service, and checks both the JSON that the service took and what 1C gets back. A document is
 * posted, its status is queried until a result comes, and the result turns into a TProcessedCheck
 * or an XML output. Tests steer the service between calls, and an answer set for queries stays in
 * force until it is replaced. Both devices share Devices.FBPOVersion, which must suit the call,
 * and a setting changed through Params() applies to the next document.
 */
#include "device_fixture.h"

#include "foundation/json.h"
#include "onec/cloud/cloud_clients.h"
#include "onec/device/device3.h"
#include "onec/device/receipts_22.h"
#include "platform/format.h"
#include "platform/http.h"
#include "platform/text.h"
#include "support/checks.h"
#include "support/fake_clock.h"
#include "support/fake_cloud.h"
#include "support/foundation/captured_log.h"

#include <gmock/gmock.h>

#include <regex>

namespace tovex::test
{
namespace
{

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The name holds a quote and a backslash, which JSON must escape. The text line and the two
// discount sums have no place in the expected document.
constexpr std::wstring_view Receipt22 = LR"(<CheckPackage>
  <Parameters PaymentType="1" TaxVariant="0" CashierName="Иванова" CustomerEmail="b@x"/>
  <Positions>
    <FiscalString Name="Шуба &quot;\" Quantity="2" PriceWithDiscount="90" SumWithDiscount="180" DiscountSum="20"
      Tax="none" Department="1" SignMethodCalculation="4" SignCalculationObject="1"/>
    <TextString Text="Спасибо"/>
  </Positions>
  <Payments Cash="150" ElectronicPayment="30" AdvancePayment="0" Credit="0" CashProvision="0"/>
</CheckPackage>)";

// Paid on credit alone.
constexpr std::wstring_view Correction22 =
    LR"(<CheckCorrectionPackage><Parameters CashierName="Иванова" CashierVATIN="500100732259" CorrectionType="0" )"
    LR"(TaxVariant="1" PaymentType="1" Sum="100" CorrectionBaseName="Предписание" CorrectionBaseNumber="" )"
    LR"(CorrectionBaseDate="2019-05-17T14:30:59" SumTAX18="16.67"/><Payments Cash="0" ElectronicPayment="0" )"
    LR"(AdvancePayment="0" Credit="100" CashProvision="0"/></CheckCorrectionPackage>)";

// Serves as a receipt and as a correction, since the caller's flag decides and not the package.
// CorrectionData shows in the correction alone, and the VATAmount of 25 becomes tax1Sum below FFD
// 1.2.
constexpr std::wstring_view Receipt3 = LR"(<CheckPackage>
  <Parameters CashierName="Иванова" OperationType="1" TaxationSystem="0" CustomerPhone="+79990001122">
    <CorrectionData Type="1" Date="2024-03-04T00:00:00" Number="7"/>
  </Parameters>
  <Positions>
    <FiscalString Name="Чай/1" Quantity="1.5" PriceWithDiscount="100" AmountWithDiscount="150" DiscountAmount=""
      Department="1" PaymentMethod="4" CalculationSubject="1" VATRate="20" VATAmount="25" MeasureOfQuantity="11"/>
  </Positions>
  <Payments Cash="150" ElectronicPayment="0" PrePayment="0" PostPayment="0" Barter="0"/>
</CheckPackage>)";

// Of any interface: the register, the service's one, never hears of a cloud document.
class CloudReceipts : public Device1C
{
public:
    // Adds a device and points its cloud settings at the fake service. The parameters are held by
    // reference, so a test can go on changing them after the fixture is built.
    template <class LogicalDevice>
    LogicalDevice& InCloud()
    {
        LogicalDevice& device = Added<LogicalDevice>();
        TDeviceParams17& p = device.Params();
        p.ODEnabled = true;
        p.ODServerURL = Cloud.Url();
        p.ODCertFileName = Cloud.CertificateFile();
        p.ODKeyFileName = Cloud.KeyFile();
        p.ODSignKeyFileName = Cloud.SignKeyFile();
        p.ODKeyName = L"k";
        p.ODINN = FakeCloud::Inn;
        p.ODGroup = L"Main";
        p.ODRetryCount = 3;
        // In seconds: one wait shows as 2000 milliseconds on the fake clock.
        p.ODRetryTimeout = 2;
        // Version 4 is FFD 1.2, as the description of the register reports it. Tests of an older
        // format set a lower number.
        p.ODFFDVersion = 4;
        return device;
    }

    TProcessedCheck Receipt(std::wstring_view package)
    {
        // The version belongs to Devices and not to one device, and a test may use both interfaces
        // in turn, so this helper and Receipt32 each set theirs before the call.
        Devices.FBPOVersion = 22;
        TProcessedCheck result;
        device22.ProcessCheck(L"unused", false, package, result);
        return result;
    }

    std::wstring Receipt32(std::wstring_view package, bool isCorrection = false)
    {
        Devices.FBPOVersion = 32;
        std::wstring output;
        // If this throws, the output is lost with the helper. A test that must see the output
        // after a failure calls the device itself.
        device3.ProcessCheck32(false, package, output, isCorrection);
        return output;
    }

    // The body that the service took, with the document's own identifier in place of "{id}".
    std::string Posted(std::size_t index = 0) const
    {
        // With nothing posted, at throws and the test fails, instead of reading past the end of
        // the list. The document is a copy, so the replacement below leaves the service's record
        // alone.
        CloudDocument document = Cloud.Documents().at(index);
        const std::size_t at = document.Body.find(document.Id);
        // The first occurrence alone is replaced. A body without the identifier comes back as it
        // is, and then differs from an expected text with the placeholder.
        return at == std::string::npos ? document.Body : document.Body.replace(at, document.Id.size(), "{id}");
    }

    // Runs after each test of the fixture, so a command that reaches the register fails the test
    // whatever else it checks.
    void TearDown() override { EXPECT_TRUE(Device.Executed().empty()); }

    // Holds the time at 10:00:00 on 5 March 2024, which the register's description shows as its
    // DateTime, and counts sleeps for the tests to read.
    FakeClock Time{EncodeDateTime({2024, 3, 5, 10, 0, 0})};
    // Must stay above the two devices. Members are initialised in the order of declaration, and
    // InCloud takes the address and the key files from Cloud.
    FakeCloud Cloud;
    TDevice1C& device22 = InCloud<TDevice1C>();
    TDevice1C3& device3 = InCloud<TDevice1C3>();
};

TEST_F(CloudReceipts, AReceiptOfInterface22GoesAsItsJsonAndComesBackWithTheServicesNumbers)
{
    // The first status query finds no result, so the device waits once and asks again. One post
    // and two queries make the three requests expected below.
    Cloud.DelayResults(1);
    const CapturedLog log;

    // FieldsAre goes by the order of declaration, so the document number 345 stands before the
    // shift 12. A field added to TProcessedCheck must be added here too.
    EXPECT_THAT(Receipt(Receipt22), FieldsAre(345, 12, L"3826242536", L"tax.invalid"));

    // Blanks after the colons, the escapes of the name, six decimals in the quantity and two in the amounts.
    EXPECT_EQ(Posted(), R"({"id": "{id}","inn": "7701234567","group": "Main","key": "k","content": {"type": 1,)"
                        R"("positions": [{"quantity": 2.000000,"price": 90.00,"tax": 6,"text": "Шуба \"\\",)"
                        R"("paymentMethodType": 4,"paymentSubjectType": 1}],"checkClose": {"payments": [)"
                        R"({"type": 1,"amount": 150.00},{"type": 2,"amount": 30.00},{"type": 14,"amount": 0.00},)"
                        R"({"type": 15,"amount": 0.00},{"type": 16,"amount": 0.00}],"taxationSystem": 0},)"
                        R"("customerContact": "b@x","useTax20": true}})");
    const std::vector<ServedRequest> requests = Cloud.Requests();
    // This has to stop the test on a mismatch, since the next line reads the third request.
    ASSERT_EQ(requests.size(), 3u);
    // The status is asked for under the merchant's INN and the same identifier that was posted.
    EXPECT_EQ(requests[2].Path, "/api/v2/documents/7701234567/status/" + Cloud.Documents().at(0).Id);
    EXPECT_EQ(Time.SleptMilliseconds(), 2000);
    EXPECT_THAT(log.Lines(), testing::Contains(HasSubstr(L"TDevice1C ProcessCheck (OD): <CheckPackage>")));
}

TEST_F(CloudReceipts, ACorrectionOfInterface22GoesToItsOwnPath)
{
    Devices.FBPOVersion = 22;
    TProcessedCheck result;
    // The Credit of 100 becomes postpaymentSum and SumTAX18 becomes tax1Sum. Taxes that the
    // package does not name are sent as 0.00.
    device22.ProcessCheckCorrection22(Correction22, result);

    EXPECT_THAT(result, FieldsAre(345, 12, L"3826242536", L"tax.invalid"));
    EXPECT_EQ(Cloud.Documents().at(0).Kind, "corrections");
    // The cashier is not sent.
    EXPECT_EQ(Posted(), R"({"id": "{id}","inn": "7701234567","group": "Main","key": "k","content": {)"
                        R"("correctionType": 0,"type": 1,"description": "Предписание",)"
                        R"("causeDocumentDate": "2019-05-17T14:30:59","causeDocumentNumber": "","totalSum": 100.00,)"
                        R"("cashSum": 0.00,"eCashSum": 0.00,"prepaymentSum": 0.00,"postpaymentSum": 100.00,)"
                        R"("otherPaymentTypeSum": 0.00,"tax1Sum": 16.67,"tax2Sum": 0.00,"tax3Sum": 0.00,)"
                        R"("tax4Sum": 0.00,"tax5Sum": 0.00,"tax6Sum": 0.00,"taxationSystem": 1}})");
}

// The service has fiscalised a document whose result carries a fiscal sign, so 1C must book it whatever else the result
// holds; one without the sign was not fiscalised and fails. A member that cannot be read is logged as it was written.
TEST_F(CloudReceipts, EveryDocumentThatTheServiceSignedIsBookedWithWhatOfItsResultCanBeRead)
{
    // What 1C is told: the shift, the document, its index in the shift, the fiscal sign, the address and the time.
    const auto told22 = [](const TProcessedCheck& result) {
        // The dashes hold the places of the index and the time, which TProcessedCheck does not
        // carry, so both interfaces give six parts in the same order.
        return Format(L"%d %d - %s %s -", result.SessionNumber, result.CheckNumber, result.FiscalSign,
                      result.AddressSiteInspections);
    };
    const auto told3 = [](const std::wstring& output) {
        // Each greedy group is bounded by the text after it, so a renamed or moved attribute makes
        // the search fail.
        static const std::wregex parameters(
            LR"re(ShiftNumber="(.*)" CheckNumber="(.*)" ShiftClosingCheckNumber="(.*)" )re"
            LR"re(AddressSiteInspections="(.*)" FiscalSign="(.*)" DateTime="(.*)" Print)re");
        std::wsmatch told;
        // Returning the whole output lets the failed comparison show what came instead.
        if (!std::regex_search(output, told, parameters))
            return output;
        // Group 5, the sign, goes before group 4, the address, to match the order of told22.
        return Format(L"%s %s %s %s %s %s", told[1].str(), told[2].str(), told[3].str(), told[5].str(), told[4].str(),
                      told[6].str());
    };
    // The order matters. The 2.2 correction sets no interface version and runs under the 22 left
    // by the receipt before it, and the last entry puts the FFD version back to 4 for the next
    // round.
    const std::pair<std::string_view, std::function<std::wstring()>> paths[] = {
        {"receipt of 2.2", [&] { return told22(Receipt(Receipt22)); }},
        {"correction of 2.2",
         [&] {
             TProcessedCheck result;
             device22.ProcessCheckCorrection22(Correction22, result);
             return told22(result);
         }},
        {"receipt of 3.x", [&] { return told3(Receipt32(Receipt3)); }},
        {"correction of 3.x, FFD 1.05",
         [&] {
             device3.Params().ODFFDVersion = 2;
             return told3(Receipt32(Receipt3, true));
         }},
        {"correction of 3.x, FFD 1.2",
         [&] {
             device3.Params().ODFFDVersion = 4;
             return told3(Receipt32(Receipt3, true));
         }},
    };
    // A good result, with numbers in both accepted forms: 345 as text, 12 and 7 as numbers. The
    // leading zeros of the sign must survive, and the time loses its offset on the way to 1C.
    const Json sound = {{"id", "1"},         {"fnsWebsite", "w"},  {"documentNumber", "345"},
                        {"shiftNumber", 12}, {"documentIndex", 7}, {"processedAt", "2024-03-05T14:07:09+03:00"},
                        {"fp", "0012"}};
    // What the service writes in some members (nothing: it leaves them out), and what 1C is told of 3.x and of 2.2.
    struct Spoilt
    {
        std::vector<std::string> Members;
        // JSON text, which is parsed into the answer and also looked for in the log just as it
        // stands.
        std::optional<std::string> Value;
        std::wstring Told3;
        std::wstring Told22;
    };
    const std::wstring sound3 = L"12 345 7 0012 w 2024-03-05T14:07:09";
    const std::wstring sound22 = L"12 345 - 0012 w -";
    const std::vector<std::string> numbers = {"shiftNumber", "documentNumber", "documentIndex"};
    // A number that cannot be read becomes 1 and not 0, and the document is still booked.
    const std::wstring noNumbers3 = L"1 1 1 0012 w 2024-03-05T14:07:09";
    const std::wstring noNumbers22 = L"1 1 - 0012 w -";
    // An unreadable time becomes 1899-12-30, midnight. Interface 2.2 does not report the time, so
    // the date cases expect sound22 there.
    const std::wstring noDate3 = L"12 345 7 0012 w 1899-12-30T00:00:00";
    // The numbers are spoilt in turn by a word, an empty text, a fraction, a value beyond 32 bits,
    // null and absence. The dates are spoilt by month 13, hour 25, a number in place of a text,
    // and absence.
    const Spoilt cases[] = {
        {numbers, R"("x")", noNumbers3, noNumbers22},
        {numbers, R"("")", noNumbers3, noNumbers22},
        {numbers, "12.5", noNumbers3, noNumbers22},
        {numbers, "99999999999", noNumbers3, noNumbers22},
        {numbers, "null", noNumbers3, noNumbers22},
        {numbers, std::nullopt, noNumbers3, noNumbers22},
        {{"processedAt"}, R"("2024-13-05T14:07:09")", noDate3, sound22},
        {{"processedAt"}, R"("2024-03-05T25:07:09")", noDate3, sound22},
        {{"processedAt"}, "20240305", noDate3, sound22},
        {{"processedAt"}, std::nullopt, noDate3, sound22},
        {{"fnsWebsite"}, std::nullopt, L"12 345 7 0012  2024-03-05T14:07:09", L"12 345 - 0012  -"},
        {{"id"}, "null", sound3, sound22},
    };

    for (const Spoilt& spoilt : cases)
    {
        // A new copy for each case, so that spoilt members do not carry over to the next.
        Json answer = sound;
        for (const std::string& member : spoilt.Members)
        {
            // Null and a member left out are separate cases: the log names the first as null and
            // the second as missing.
            if (spoilt.Value)
                answer[member] = Json::parse(*spoilt.Value);
            else
                answer.erase(member);
        }
        // This answers the status queries alone, so the posts before them still succeed.
        Cloud.AnswerQueriesWith({.Body = answer.dump()});
        for (const auto& [path, send] : paths)
        {
            SCOPED_TRACE(spoilt.Members.front() + " " + spoilt.Value.value_or("left out") + ", " + std::string(path));
            // Goes by the end of the name, so a new path of interface 2.2 must end in 2.2. The one
            // for FFD 1.2 ends in 1.2 and does not match.
            const bool of22 = path.ends_with("2.2");
            // Made anew for each send, so a line logged for the path before cannot satisfy the
            // check.
            const CapturedLog log;
            std::wstring told;
            EXPECT_EQ(FailureOf([&] { told = send(); }), NoFailure);
            EXPECT_EQ(told, of22 ? spoilt.Told22 : spoilt.Told3);
            for (const std::string& member : spoilt.Members)
            {
                // For a documentNumber of 12.5 the line holds: Unreadable documentNumber in the
                // result: 12.5.
                const auto logged = testing::Contains(HasSubstr(
                    FromUtf8("Unreadable " + member + " in the result: " + spoilt.Value.value_or("missing"))));
                if (of22 && (member == "documentIndex" || member == "processedAt"))
                    EXPECT_THAT(log.Lines(), testing::Not(logged)); // not read by that interface
                else
                    EXPECT_THAT(log.Lines(), logged);
            }
        }
    }

    // A fiscal sign is a text, or a number read as its digits. A text of nothing to read, or a value of any other kind,
    // is none. A number that is no whole one is kept as the service wrote it, since the document is signed.
    const std::pair<std::optional<std::string>, std::wstring> signs[] = {
        {R"("0012")", L"0012"},
        {"1234567890", L"1234567890"},
        {"4294967295", L"4294967295"},
        {"3826242536.0", L"3826242536"},
        {"1e9", L"1000000000"},
        {"-12", L"-12"},
        {"12.5", L"12.5"},
        {"null", L""},
        {R"("")", L""},
        {R"("   ")", L""},
        {R"("\u0001")", L""},
        {"false", L""},
        {"true", L""},
        {"[]", L""},
        {"{}", L""},
        {std::nullopt, L""},
    };
    // Two of the signs, 3826242536 and 4294967295, are above 2147483647, so a signed 32-bit number
    // would not hold them. 1e9 is written out as ten digits, whereas 12.5 keeps its form.
    for (const auto& [fp, kept] : signs)
    {
        Json answer = sound;
        // The document number is unreadable in each round, which shows that the sign alone decides
        // about booking. It comes out as 1 in the expected text.
        answer["documentNumber"] = "x";
        if (fp)
            answer["fp"] = Json::parse(*fp);
        else
            answer.erase("fp");
        Cloud.AnswerQueriesWith({.Body = answer.dump()});
        for (const auto& [path, send] : paths)
        {
            SCOPED_TRACE("fp " + fp.value_or("left out") + ", " + std::string(path));
            std::wstring told;
            const std::wstring failure = FailureOf([&] { told = send(); });
            // An empty text stands for a refusal. The message is the same whether fp is left out,
            // blank or of the wrong kind.
            if (kept.empty())
                EXPECT_EQ(failure, L"Json parse error: no field fp");
            else
            {
                EXPECT_EQ(failure, NoFailure);
                EXPECT_EQ(told, path.ends_with("2.2") ? Format(L"12 1 - %s w -", kept)
                                                      : Format(L"12 1 7 %s w 2024-03-05T14:07:09", kept));
            }
        }
    }
}

TEST_F(CloudReceipts, AReceiptOfInterface3GoesAsAsciiJsonAndComesBackAsDocumentOutputParameters)
{
    const std::wstring output = Receipt32(Receipt3);

    // ShiftClosingCheckNumber carries the documentIndex of the result. The text is compared whole,
    // line ends included.
    EXPECT_EQ(output, L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                      L"<DocumentOutputParameters>\r\n"
                      L"  <Parameters ShiftNumber=\"12\" CheckNumber=\"345\" ShiftClosingCheckNumber=\"7\" "
                      L"AddressSiteInspections=\"tax.invalid\" FiscalSign=\"3826242536\" "
                      L"DateTime=\"2024-03-05T14:07:09\" PrintError=\"false\" />\r\n"
                      L"</DocumentOutputParameters>\r\n");
    // No correction grounds in a receipt, the unit's code from MeasureOfQuantity, the cashier and the phone.
    EXPECT_EQ(Posted(), R"({"id":"{id}","inn":"7701234567","group":"Main","key":"k","content":{"type":"1",)"
                        R"("ffdVersion":4,"useTax20":false,"positions":[{"quantity":1.5,"price":100,"totalSum":150,)"
                        R"("tax":"1","text":"\u0427\u0430\u0439\/1","paymentMethodType":"4","paymentSubjectType":"1",)"
                        R"("quantityMeasurementUnit":11}],"cashier":"\u0418\u0432\u0430\u043D\u043E\u0432\u0430",)"
                        R"("customerContact":"+79990001122","checkClose":{"payments":[{"type":1,"amount":150},)"
                        R"({"type":2,"amount":0},{"type":14,"amount":0},{"type":15,"amount":0},)"
                        R"({"type":16,"amount":0}],"taxationSystem":0}}})");
}

TEST_F(CloudReceipts, ACorrectionOfInterface3GoesByTheFfdOfTheServicesRegister)
{
    // Applies to both sends. The FFD 1.2 correction of an automatic register has no cashier, while
    // the older one still has it.
    device3.Params().ODIsAutomatic = true;
    Receipt32(Receipt3, true);
    device3.Params().ODFFDVersion = 2;
    Receipt32(Receipt3, true);

    const std::vector<CloudDocument> documents = Cloud.Documents();
    ASSERT_EQ(documents.size(), 2u);
    // The FFD version picks the kind: correction12 at 4, and at 2 the same corrections that
    // interface 2.2 uses.
    EXPECT_EQ(documents[0].Kind, "correction12");
    EXPECT_THAT(documents[0].Body, HasSubstr(R"("causeDocumentDate":"2024-03-04T00:00:00","causeDocumentNumber":"7")"));
    EXPECT_THAT(documents[0].Body, testing::Not(HasSubstr("cashier")));
    // Below FFD 1.2 only the totals go, and the cashier with them.
    EXPECT_EQ(documents[1].Kind, "corrections");
    EXPECT_THAT(documents[1].Body, HasSubstr(R"("totalSum":150,"additionalAttribute":"","cashSum":150,)"));
    // The 25 is the VATAmount of the package's one line, whose rate of 20 goes as tax 1.
    EXPECT_THAT(documents[1].Body, HasSubstr(R"("tax1Sum":25,)"));
    EXPECT_THAT(documents[1].Body, HasSubstr(R"("cashier":"\u0418)"));
}

TEST_F(CloudReceipts, AFailureOfTheServiceReaches1CAndNothingIsBooked)
{
    // The post is still accepted and the status query fails, so the error comes after the service
    // has taken the document.
    Cloud.AnswerQueriesWith({.Status = 500, .Body = "down"});
    EXPECT_EQ(FailureOf([&] { Receipt32(Receipt3); }),
              L"Ошибка отправки документа: HTTP/1.1 500 Internal Server Error: down");
    // Here the message ends with the status line, without the body of the answer that interface
    // 3.x adds.
    EXPECT_EQ(FailureOf([&] { Receipt(Receipt22); }), L"Ошибка отправки документа: HTTP/1.1 500 Internal Server Error");

    // Without a fiscal sign the service has not fiscalised the document.
    const std::string withoutSign = R"({"id":"1","fnsWebsite":"","documentNumber":1,"shiftNumber":1,)"
                                    R"("documentIndex":1,"processedAt":""})";
    Cloud.AnswerQueriesWith({.Body = withoutSign});
    EXPECT_EQ(FailureOf([&] { Receipt32(Receipt3); }), L"Json parse error: no field fp");

    // The key is locked by a pass phrase that the device is not given, so signing fails before
    // anything is sent.
    device3.Params().ODSignKeyFileName = Cloud.SignKeyFile("pass phrase");
    std::wstring output = L"kept";
    EXPECT_EQ(FailureOf([&] { device3.ProcessCheck32(false, Receipt3, output, false); }),
              L"Unable to read private key");
    // A failure must leave the caller's output as it was.
    EXPECT_EQ(output, L"kept");
    // Three of the four attempts were posted: two answered with status 500 and one without a sign.
    // The one that could not be signed never reached the service.
    EXPECT_EQ(Cloud.Documents().size(), 3u);
}

TEST_F(CloudReceipts, AStalledServiceFailsTheReceiptInBoundedTime)
{
    Cloud.AnswerPostsWith({.Failure = HttpAnswer::Fault::Stall});
    // A copy of the device's settings, cut to 300 milliseconds so that the stalled post ends soon.
    // The last check shows that the device itself keeps its 60 seconds.
    CloudSettings settings = device3.ODSetParams();
    settings.RequestTimeoutMs = 300;
    EXPECT_THROW(TODClient2(settings).SendDocument1C({{.Id = L"{S}"}}, {}), EHttpError);
    EXPECT_EQ(device3.ODSetParams().RequestTimeoutMs, 60'000);
}

TEST_F(CloudReceipts, TheServicesRegisterIsDescribedByItsSettings)
{
    TDeviceParams17& p = device3.Params();
    p.ODKKTRNM = L"0000000001012345";
    p.ODKKTSerialNumber = L"S1";
    p.ODKKTFNSerialNumber = L"F1";
    p.ODTaxOSN = p.ODTaxUSNDMR = true;
    p.ODIsOnline = p.ODIsAutomatic = true;
    p.ODAutomaticNumber = L"A7";
    p.FormatVersion = 34;
    std::wstring parameters;

    device3.GetDataKKT32(parameters);
    // The DateTime is that of the fake clock, and FFD version 4 is reported as 1.2 for both the FN
    // and the KKT.
    EXPECT_THAT(parameters, HasSubstr(L"KKTNumber=\"0000000001012345\" KKTSerialNumber=\"S1\" FirmwareVersion=\"\" "
                                      L"Fiscal=\"false\" FFDVersionFN=\"1.2\" FFDVersionKKT=\"1.2\" "
                                      L"FNSerialNumber=\"F1\" DocumentNumber=\"\" "
                                      L"DateTime=\"2024-03-05T10:00:00\" CompanyName=\"\" INN=\"7701234567\""));
    // The two tax flags set above become a list of their codes, joined by a comma.
    EXPECT_THAT(parameters, HasSubstr(L"TaxationSystems=\"0,2\""));
    EXPECT_THAT(parameters, HasSubstr(L"IsOnlineOnly=\"true\" IsAutomaticPrinter=\"false\" IsAutomatic=\"true\" "
                                      L"AutomaticNumber=\"A7\""));
    // IsOnline is a different attribute from IsOnlineOnly, and the equals sign in the sought text
    // keeps the two apart.
    EXPECT_THAT(parameters, HasSubstr(L"IsOnline=\"false\""));

    // The settings are read anew on each call, so the next description already reports 1.0.5.
    p.ODFFDVersion = 3;
    device3.GetDataKKT32(parameters);
    EXPECT_THAT(parameters, HasSubstr(L"FFDVersionFN=\"1.0.5\""));
}

TEST_F(CloudReceipts, TheServicesDateTimeIsReadByThePositionsOfItsParts)
{
    // Parts are taken by their place in the text. One that is missing or no number falls back to
    // 1, and the year to 1900, so 2024-xx-05T14:07 has month 1 and second 1. The offset is
    // ignored.
    const std::pair<std::wstring_view, DateTimeFields> cases[] = {
        {L"2024-03-05T14:07:09", {2024, 3, 5, 14, 7, 9}}, {L"2024-03-05T14:07:09+03:00", {2024, 3, 5, 14, 7, 9}},
        {L"2024-03-05", {2024, 3, 5, 1, 1, 1}},           {L"", {1900, 1, 1, 1, 1, 1}},
        {L"2024-xx-05T14:07", {2024, 1, 5, 14, 7, 1}},
    };
    for (const auto& [text, fields] : cases)
        EXPECT_EQ(JSToDateTime(text), EncodeDateTime(fields)) << ToUtf8(text);
    // A part that can be read but is out of range gives no date at all, unlike one that cannot be
    // read.
    EXPECT_EQ(JSToDateTime(L"2024-13-05T14:07:09"), std::nullopt);
    EXPECT_EQ(JSToDateTime(L"2024-03-05T25:07:09"), std::nullopt);
}

TEST_F(CloudReceipts, AMarkingCodeIsCheckedByTheServiceAndItsResultFetchedOnce)
{
    std::wstring answer;
    // With PlannedStatus 2 the unit, the quantity and the fraction are sent. The next call gives a
    // unit and a quantity too, but with status 1, and neither goes out.
    device3.RequestKM(L"<RequestKM GUID='g-1' MarkingCode='MB0x' PlannedStatus='2' Quantity='0.5' "
                      L"MeasureOfQuantity='11'><FractionalQuantity Numerator='1' Denominator='2'/></RequestKM>",
                      answer);
    device3.RequestKM(L"<RequestKM GUID='g-2' MarkingCode='MB0x' PlannedStatus='1' Quantity='3' "
                      L"MeasureOfQuantity='11'/>",
                      answer);

    EXPECT_THAT(answer, HasSubstr(L"<RequestKMResult Checking=\"true\" CheckingResult=\"true\" />"));
    EXPECT_EQ(Posted(0), R"({"id":"{id}","inn":"7701234567","group":"Main","key":"k","content":{"plannedStatus":2,)"
                         R"("itemCode":"0\u001D1","quantityMeasurementUnit":11,"quantity":0.5,)"
                         R"("fractionalQuantity":{"numerator":1,"denominator":2}}})");
    // Goods sold by the piece have no quantity to check.
    EXPECT_EQ(Posted(1), R"({"id":"{id}","inn":"7701234567","group":"Main","key":"k","content":{"plannedStatus":1,)"
                         R"("itemCode":"0\u001D1"}})");

    // The later check replaced the earlier one.
    std::wstring result;
    // Starts at -1, so the 0 expected below must have been written by the call.
    int status = -1;
    device3.GetProcessingKMResult(result, status);
    EXPECT_EQ(status, 0);
    EXPECT_THAT(result, HasSubstr(L"GUID=\"g-2\" Result=\"true\" ResultCode=\"15\" HandleCode=\"15\""));
    // Fetching uses up the stored result, so a second fetch finds none and fails.
    EXPECT_EQ(FailureOf([&] { device3.GetProcessingKMResult(result, status); }), L"Не была произведена проверка КМ");
}

TEST_F(CloudReceipts, AFailedCodeCheckKeepsTheResultOfTheLastOne)
{
    std::wstring answer;
    // This check succeeds and its result is not fetched yet, so there is one for the failed check
    // to leave in place.
    device3.RequestKM(L"<RequestKM GUID='g-1' MarkingCode='MB0x' PlannedStatus='1'/>", answer);
    Cloud.AnswerQueriesWith({.Status = 404});
    // Replaces the answer of the first check, so that finding this text again proves that the
    // failed call wrote nothing.
    answer = L"kept";
    EXPECT_THAT(
        FailureOf([&] { device3.RequestKM(L"<RequestKM GUID='g-2' MarkingCode='MB0x' PlannedStatus='1'/>", answer); }),
        HasSubstr(L"404"));
    EXPECT_EQ(answer, L"kept");

    std::wstring result;
    int status = -1;
    // The stored result is still that of g-1, because the failed check for g-2 did not replace it.
    device3.GetProcessingKMResult(result, status);
    EXPECT_THAT(result, HasSubstr(L"GUID=\"g-1\""));
}

} // namespace
} // namespace tovex::test
