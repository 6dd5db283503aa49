// The 1C driver objects of interfaces 1.7 and 2.2 as 1C meets them: through the add-in interfaces only, by Russian
// names, with out parameters, on both model families.

#include "foundation/xml.h"
#include "platform/code_page.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "support/addin_host.h"
#include "support/simulator/tlv.h"
#include "support/typelib/driver_rig.h"
#include "typelib/identifiers.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using namespace sim::literals;
using testing::HasSubstr;
using testing::Not;

// The ConnectionType that Opened sets together with IPAddress and TCPPort, which lead to the rig's
// server.
constexpr int TcpSocketConnection = 6;
// The operator's password that 1C's form may send: long enough that no port, number or sign in the log holds it by
// chance, and digits that fit an int, as interface 1.1 reads it.
constexpr const wchar_t* OperatorPassword = L"975318642";

// Must stay on one line: the test of interface 2.2 expects the whole text within a single line of
// the log.
constexpr std::wstring_view Cashier22 =
    LR"(<InputParameters><Parameters CashierName="Петрова" CashierVATIN="500100732259"/></InputParameters>)";

constexpr std::wstring_view Correction17 = LR"(<CheckCorrectionPackage>
  <Parameters PaymentType="1" TaxVariant="0"/><Payments Cash="100" CashLessType2="50"/>
</CheckCorrectionPackage>)";

// The five payments add up to Sum: 10 + 20 + 30 + 15 + 25 = 100. The base name is looked for later
// among the tags of the stored document.
constexpr std::wstring_view Correction22 = LR"(<CheckCorrectionPackage>
  <Parameters CashierName="Иванова" CashierVATIN="500100732259" CorrectionType="1" TaxVariant="2" PaymentType="3"
    Sum="100" CorrectionBaseName="Акт" CorrectionBaseNumber="7" CorrectionBaseDate="2019-05-17T14:30:00"
    SumTAX20="20" SumTAX110="1"/>
  <Payments Cash="10" ElectronicPayment="20" AdvancePayment="30" Credit="15" CashProvision="25"/>
</CheckCorrectionPackage>)";

// Two at 25 make 50, paid as 30 in cash and 20 by the first cashless type. The cashier named here
// differs from the one passed in the call, so that the test can tell which of them was used.
std::wstring Package17()
{
    return L"<CheckPackage><Parameters PaymentType='1' TaxVariant='0' CashierName='Иванова'/><Positions>"
           L"<FiscalString Name='Хлеб' Quantity='2' Price='25' Amount='50' Tax='none' Department='1'/>"
           L"</Positions><Payments Cash='30' CashLessType1='20'/></CheckPackage>";
}

// The price already has the discount in it: two at 90 make 180, and the DiscountSum of 20 is not
// taken off again. Cash of 100 and an electronic 80 cover it exactly.
std::wstring Package22()
{
    return L"<CheckPackage><Parameters PaymentType='1' TaxVariant='0' CashierName='Иванова'/><Positions>"
           L"<FiscalString Name='Шуба' Quantity='2' PriceWithDiscount='90' SumWithDiscount='180' DiscountSum='20' "
           L"Tax='none' Department='1' SignMethodCalculation='4' SignCalculationObject='1'/></Positions>"
           L"<Payments Cash='100' ElectronicPayment='80' AdvancePayment='0' Credit='0' CashProvision='0'/>"
           L"</CheckPackage>";
}

// Every test runs once for each device profile of the suite at the end. The tests call the 1C
// object through AddinHost and then compare its out parameters with the state of the simulated
// device, so a wrong answer and a wrong action both show.
class OneCObjectsFN : public testing::TestWithParam<sim::Profile>, public DriverRig
{
public:
    OneCObjectsFN() : DriverRig(GetParam()) {}

    // The text comes back in the out parameter, while the call's own result is the error code.
    // Where this is streamed into an assertion it is evaluated only on failure, so a passing test
    // makes no such extra call.
    std::wstring ErrorOf(const AddinHost& host) const { return host.Call(L"ПолучитьОшибку").Arguments[0].AsText(); }

    // Describes, sets the connection and opens; the log runs from the settings on.
    Variant Opened(const AddinHost& host, int interfaceRevision)
    {
        // The checks in this method are EXPECT and not ASSERT, because a gtest ASSERT returns
        // without a value and so cannot stand in a method that returns one.
        const AddinHost::Outcome description = host.Call(L"ПолучитьОписание");
        EXPECT_TRUE(description.Result.AsBool());
        EXPECT_EQ(description.Arguments[2].AsText(), L"ККТ");
        EXPECT_EQ(description.Arguments[3].AsInteger(), interfaceRevision);

        const AddinHost::Outcome parameters = host.Call(L"ПолучитьПараметры");
        EXPECT_TRUE(parameters.Result.AsBool());
        const XmlDocument settings = XmlDocument::Parse(parameters.Arguments[0].AsText());
        // The number of settings pages depends on the interface: four for 2001, six for 2002.
        EXPECT_EQ(settings.Root(L"Settings").Children(L"Page").size(), interfaceRevision == 2001 ? 4u : 6u);
        StartLog();

        // Sets one parameter per call, as text or as a number. The administrator's password 30 is
        // 0x1E, which is why the raw commands checked by the tests carry 1E 00 00 00 after the
        // command byte.
        for (const auto& [name, value] : std::initializer_list<std::pair<std::wstring_view, Variant>>{
                 {L"ConnectionType", TcpSocketConnection},
                 {L"IPAddress", L"127.0.0.1"},
                 {L"TCPPort", static_cast<int>(Server.Port())},
                 {L"Baudrate", 115200},
                 {L"Timeout", 30'000},
                 {L"AdminPassword", L"30"},
                 // 1C's form may send the operator's password too; no setting takes it, the log masks it.
                 {L"UserPassword", OperatorPassword},
             })
            EXPECT_TRUE(host.Call(L"УстановитьПараметр", {Variant(name), value}).Result.AsBool());

        // The argument goes in as 5 and comes back as 1: the identifier is given by the object,
        // and the caller must use the returned one in later calls. Every newly created object in
        // these tests starts at 1 again.
        const AddinHost::Outcome opened = host.Call(L"Подключить", {L"5"});
        EXPECT_TRUE(opened.Result.AsBool()) << ToUtf8(ErrorOf(host));
        EXPECT_EQ(opened.Arguments[0].AsText(), L"1");
        return opened.Arguments[0];
    }

    // The storage's last document.
    sim::FiscalDocument LastDocument() const { return Device.State().Storage.Documents.back(); }

    // Checks three out parameters in a row: document number, shift number and fiscal sign, the
    // last as text. They follow the inputs, so checkArgument equals the number of inputs: 4 for
    // the receipt of interface 1.7 (identifier, cashier, flag, package), 3 without the cashier in
    // 2.2. Call it right after the operation, since it compares with the newest document. A failed
    // ASSERT here leaves only this method, and the test goes on.
    void ExpectReceiptAnswer(const AddinHost::Outcome& receipt, int checkArgument)
    {
        ASSERT_TRUE(receipt.Result.AsBool());
        const sim::FiscalDocument document = LastDocument();
        EXPECT_EQ(receipt.Arguments[checkArgument].AsInteger(), static_cast<int>(document.Number));
        EXPECT_EQ(receipt.Arguments[checkArgument + 1].AsInteger(), Device.State().Shift.Number);
        EXPECT_EQ(receipt.Arguments[checkArgument + 2].AsText(), IntToStr(document.Sign));
    }

    // Joins the lines with a line feed after each one, the last included. Missing needs this for
    // patterns that end in a line feed, and Following needs it to find where each line stops.
    std::wstring Log()
    {
        std::wstring log;
        for (const std::wstring& line : TakeLog())
            log += line + L"\n";
        return log;
    }

    // The eight lines after the one given, each from the logger's name on.
    static std::vector<std::wstring> Following(std::wstring_view log, std::wstring_view line)
    {
        // The same eight characters are cut from each line whatever its level, so all level tags
        // there must be as wide as this one. A line shorter than that would make substr throw.
        constexpr std::size_t LevelTagLength = std::wstring_view(L"[DEBUG] ").size();
        std::vector<std::wstring> lines;
        // The line must be given with its line feed, so that the position after it is the start of
        // the next line. If it is not found the result is empty, which fails the comparison in the
        // test.
        const std::size_t found = log.find(line);
        if (found == std::wstring_view::npos)
            return lines;
        // Stops after eight lines or at the end of the log, whichever comes first. The log has to
        // end in a line feed: the step past each line counts on finding one.
        for (std::size_t at = found + line.size(); lines.size() < 8 && at < log.size();)
        {
            const std::size_t end = log.find(L'\n', at);
            lines.emplace_back(log.substr(at, end - at).substr(LevelTagLength));
            at = end + 1;
        }
        return lines;
    }

    // The lines that the log lacks, of those given; a line ending in a line feed must end there.
    static std::vector<std::wstring> Missing(std::wstring_view log, std::initializer_list<std::wstring_view> lines)
    {
        // Returns the absent lines themselves, so that a failed test names them. Only presence is
        // checked, not order or number of times.
        std::vector<std::wstring> missing;
        for (const std::wstring_view line : lines)
            if (log.find(line) == std::wstring_view::npos)
                missing.emplace_back(line);
        return missing;
    }
};

TEST_P(OneCObjectsFN, Interface17TakesADayFromItsSettingsToItsClose)
{
    // Started before the object is created, so that anything logged during its creation is seen by
    // the check below.
    StartLog();
    const AddinHost host(CLSID_Ormeta1C17);
    // The description and the language need no driver object, and so no main object.
    host.Call(L"ПолучитьОписание");
    EXPECT_THAT(Log(), Not(HasSubstr(L"TTovex Initialize")));
    const Variant id = Opened(host, 2001);

    // The inputs take places 0 and 1, so the shift number comes back in 2 and the document number
    // in 3.
    const AddinHost::Outcome opened = host.Call(L"ОткрытьСмену", {id, L"Сидоров"});
    ASSERT_TRUE(opened.Result.AsBool()) << ToUtf8(ErrorOf(host));
    EXPECT_TRUE(Device.State().Shift.IsOpen);
    EXPECT_EQ(opened.Arguments[2].AsInteger(), Device.State().Shift.Number);
    EXPECT_EQ(opened.Arguments[3].AsInteger(), static_cast<int>(LastDocument().Number));
    // Opening the shift also leaves the cashier's name in the device's table.
    EXPECT_EQ(sim::ToText(Device.State().Tables.Cell(2, 30, 2)), "Сидоров");

    // Interface 1.7 takes the cashier from the call, not from the package.
    const AddinHost::Outcome receipt = host.Call(L"СформироватьЧек", {id, L"Петров", false, Package17()});
    ExpectReceiptAnswer(receipt, 4);
    const sim::Receipt& sold = Device.State().Shift.Receipts.back();
    // The device counts in hundredths: 2 x 25.00 = 50.00 is 5000, paid as 3000 and 2000.
    EXPECT_EQ(sold.Total(), 5000);
    EXPECT_EQ(sold.Paid[0], 3000);
    EXPECT_EQ(sold.Paid[1], 2000);
    // The package names Иванова, so finding Петров shows that the call's argument was used.
    EXPECT_EQ(sim::FindText(LastDocument().Tags, sim::Tag::Cashier), "Петров");

    const AddinHost::Outcome correction =
        host.Call(L"СформироватьЧекКоррекции", {id, L"Петров", std::wstring(Correction17)});
    ExpectReceiptAnswer(correction, 3);
    EXPECT_EQ(LastDocument().Type, sim::DocumentType::Correction);

    const AddinHost::Outcome status = host.Call(L"ПолучитьТекущееСостояние", {id});
    ASSERT_TRUE(status.Result.AsBool()) << ToUtf8(ErrorOf(host));
    EXPECT_EQ(status.Arguments[2].AsInteger(), Device.State().Shift.Number);
    EXPECT_EQ(status.Arguments[3].AsInteger(), 2);
    EXPECT_TRUE(XmlDocument::Parse(status.Arguments[4].AsText()).Root(L"StatusParameters").Child(L"Parameters"));

    // Forgets the commands sent so far, so that the checks below can only find those of the calls
    // that follow.
    Device.ClearRecord();
    EXPECT_TRUE(host.Call(L"НапечататьЧекВнесенияВыемки", {id, 10.0}).Result.AsBool()) << ToUtf8(ErrorOf(host));
    // A positive amount is paid in, by command 50. 10.00 is 1000 hundredths, 0x03E8, written with
    // the low byte first as E8 03 00 00 00.
    EXPECT_EQ(Device.Last(0x50), "50 | 1E 00 00 00 E8 03 00 00 00"_hex);
    EXPECT_TRUE(host.Call(L"ОткрытьДенежныйЯщик", {id}).Result.AsBool());
    EXPECT_EQ(Device.Last(0x28), "28 | 1E 00 00 00 00"_hex);
    EXPECT_TRUE(host.Call(L"НапечататьОтчетБезГашения", {id}).Result.AsBool());
    EXPECT_EQ(Device.Last(0x40), "40 | 1E 00 00 00"_hex);

    // After a run of successful calls the code is 0, and the text still says so in words.
    const AddinHost::Outcome error = host.Call(L"ПолучитьОшибку");
    EXPECT_EQ(error.Result.AsInteger(), 0);
    EXPECT_EQ(error.Arguments[0].AsText(), L"00h, Ошибок нет");

    const AddinHost::Outcome closed = host.Call(L"ЗакрытьСмену", {id, L"Сидоров"});
    ASSERT_TRUE(closed.Result.AsBool()) << ToUtf8(ErrorOf(host));
    EXPECT_FALSE(Device.State().Shift.IsOpen);
    EXPECT_EQ(closed.Arguments[3].AsInteger(), static_cast<int>(LastDocument().Number));

    EXPECT_TRUE(host.Call(L"Отключить", {id}).Result.AsBool());
    // The first call gave the identifier up, so the second finds no device under it. The code -9
    // and the log lines "Close: False" and "HandleException" checked below come from this call.
    EXPECT_FALSE(host.Call(L"Отключить", {id}).Result.AsBool());
    EXPECT_EQ(host.Call(L"ПолучитьОшибку").Result.AsInteger(), -9);

    const std::wstring log = Log();
    // Two loggers take part: TTovex1C17 writes the calls as 1C makes them and their results,
    // TDriver1Cst17 the work behind them. A pattern that ends in a line feed also fails if
    // something follows on the same line, and the space before some of those line feeds belongs to
    // the expected text.
    EXPECT_THAT(Missing(log,
                        {
                            L"TTovex1C17 SetParameter(AdminPassword, ********)",
                            L"TTovex1C17 SetParameter(UserPassword, ********)",
                            L"TTovex1C17 Open()\n",
                            L"TDriver1Cst17 Open \n",
                            L"TDriver1Cst17 Open.end",
                            L"TTovex1C17 OpenShift(DeviceID: 1)",
                            L"TDriver1Cst17 OpenShiftFN.end",
                            L"TTovex1C17 OpenShift: True",
                            L"TTovex1C17 ProcessCheck\n",
                            L"TDriver1Cst17 ProcessCheck.end",
                            L"TTovex1C17 ProcessCheckCorrection\n",
                            L"TDriver1Cst17 ProcessCorrectionCheck\n",
                            L"TTovex1C17 CashInOutcome(DeviceID: 1, Amount: 10.00)",
                            L"TTovex1C17 OpenCashDrawer: True",
                            L"TTovex1C17 Close(DeviceID: 1)",
                            L"TTovex1C17 Close: False",
                            L"TDriver1Cst17 HandleException: -9, Устройство с таким ИДУстройства не подключено",
                        }),
                testing::IsEmpty());
    // The masked lines above do not rule out a second, open mention, so the log is also searched
    // for the passwords themselves.
    EXPECT_THAT(log, Not(HasSubstr(L"AdminPassword, 30")));
    EXPECT_THAT(log, Not(HasSubstr(OperatorPassword)));
}

TEST_P(OneCObjectsFN, Interface22TakesADayWithItsInputAndOutputParameters)
{
    const AddinHost host(CLSID_Ormeta1C22);
    const Variant id = Opened(host, 2002);

    // Interface 2.2 takes the cashier as XML and returns an XML document in place 2. The shift and
    // document numbers therefore stand in 3 and 4, one place later than in interface 1.7.
    const AddinHost::Outcome opened = host.Call(L"ОткрытьСмену", {id, Cashier22});
    ASSERT_TRUE(opened.Result.AsBool()) << ToUtf8(ErrorOf(host));
    EXPECT_TRUE(XmlDocument::Parse(opened.Arguments[2].AsText()).Root(L"OutputParameters").Child(L"Parameters"));
    EXPECT_EQ(opened.Arguments[3].AsInteger(), Device.State().Shift.Number);
    EXPECT_EQ(opened.Arguments[4].AsInteger(), static_cast<int>(LastDocument().Number));
    EXPECT_EQ(sim::ToText(Device.State().Tables.Cell(2, 30, 2)), "Петрова");

    // Interface 2.2 passes no cashier: the package's serves.
    const AddinHost::Outcome receipt = host.Call(L"СформироватьЧек", {id, false, Package22()});
    ExpectReceiptAnswer(receipt, 3);
    const sim::Receipt& sold = Device.State().Shift.Receipts.back();
    // 2 x 90.00 = 180.00, with the discount already in the price, paid as 100.00 and 80.00.
    EXPECT_EQ(sold.Total(), 18000);
    EXPECT_EQ(sold.Paid[0], 10000);
    EXPECT_EQ(sold.Paid[1], 8000);
    EXPECT_EQ(sim::FindText(LastDocument().Tags, sim::Tag::Cashier), "Иванова");

    const AddinHost::Outcome correction = host.Call(L"СформироватьЧекКоррекции", {id, std::wstring(Correction22)});
    ExpectReceiptAnswer(correction, 2);
    // Tag 1177 carries the CorrectionBaseName of the package into the stored document.
    EXPECT_EQ(sim::FindText(LastDocument().Tags, 1177), "Акт");

    Device.ClearRecord();
    EXPECT_TRUE(host.Call(L"НапечататьЧекВнесенияВыемки", {id, Cashier22, -10.0}).Result.AsBool())
        << ToUtf8(ErrorOf(host));
    // The sign of the amount only chooses the command: -10.00 goes out as 51, and the amount
    // itself is sent as a positive 1000, the same bytes as for 50 in the test of interface 1.7.
    EXPECT_EQ(Device.Last(0x51), "51 | 1E 00 00 00 E8 03 00 00 00"_hex);
    // The argument is not well-formed XML, an attribute without a value, yet the report succeeds:
    // this method does not depend on its input parameters.
    EXPECT_TRUE(host.Call(L"НапечататьОтчетБезГашения", {id, L"<not read/>"}).Result.AsBool());
    EXPECT_EQ(Device.Last(0x40), "40 | 1E 00 00 00"_hex);

    const AddinHost::Outcome table = host.Call(L"ПолучитьПараметрыККТ", {id});
    ASSERT_TRUE(table.Result.AsBool()) << ToUtf8(ErrorOf(host));
    EXPECT_TRUE(XmlDocument::Parse(table.Arguments[1].AsText()).Root(L"Parameters"));

    const AddinHost::Outcome closed = host.Call(L"ЗакрытьСмену", {id, Cashier22});
    ASSERT_TRUE(closed.Result.AsBool()) << ToUtf8(ErrorOf(host));
    EXPECT_FALSE(Device.State().Shift.IsOpen);
    const XmlElement counters =
        XmlDocument::Parse(closed.Arguments[2].AsText()).Root(L"OutputParameters").Child(L"Parameters");
    // The receipt and the correction receipt.
    EXPECT_EQ(counters.Attribute(L"NumberOfChecks"), L"2");
    // Place 2 holds the counters as XML here too, so the document number is in 4 and not in 3 as
    // in interface 1.7.
    EXPECT_EQ(closed.Arguments[4].AsInteger(), static_cast<int>(LastDocument().Number));

    // The storage makes its report of settlements between shifts.
    const AddinHost::Outcome settlements = host.Call(L"ОтчетОТекущемСостоянииРасчетов", {id, Cashier22});
    ASSERT_TRUE(settlements.Result.AsBool()) << ToUtf8(ErrorOf(host));
    EXPECT_EQ(LastDocument().Type, sim::DocumentType::SettlementsReport);
    EXPECT_TRUE(XmlDocument::Parse(settlements.Arguments[2].AsText()).Root(L"OutputParameters"));

    const AddinHost::Outcome error = host.Call(L"ПолучитьОшибку");
    EXPECT_EQ(error.Result.AsInteger(), 0);
    // An identifier that is not a number is refused as a bad parameter, which has the same code -9
    // as an unknown device but another text.
    EXPECT_FALSE(host.Call(L"ОткрытьСмену", {L"два", Cashier22}).Result.AsBool());
    // The code is shown as 32 bits in hexadecimal: -9 is 2^32 - 9, or FFFFFFF7.
    EXPECT_EQ(ErrorOf(host), L"FFFFFFF7h, Некорректное значение параметра \"DeviceID\"");
    // The refused call has not touched the open device, which still closes under its own
    // identifier.
    EXPECT_TRUE(host.Call(L"Отключить", {id}).Result.AsBool());

    const std::wstring log = Log();
    EXPECT_THAT(Missing(log,
                        {
                            L"TTovex1C22 SetParameter(AdminPassword, ********)",
                            L"TTovex1C22 SetParameter(UserPassword, ********)",
                            L"TTovex1C22 OpenShift(DeviceID: 1)\n",
                            L"TTovex1C22 InputParameters: <InputParameters>",
                            L"TTovex1C22 OpenShift: True\n",
                            L"TTovex1C22 OutputParameters: <?xml",
                            L"TTovex1C22 SessionNumber: 1\n",
                            L"TTovex1C22 ProcessCheckCorrection\n",
                            L"TDriver1Cst22 ProcessCorrectionCheck\n",
                            L"TDriver1Cst22 Package: <CheckCorrectionPackage>",
                            L"TDriver1Cst22 ProcessCorrectionCheck.end",
                            L"TTovex1C22 CashInOutcome(DeviceID: 1, Amount: -10.00)",
                            L"TTovex1C22 GetDataKKT 1\n",
                            L"TDriver1Cst22 TableParametersKKT  <?xml",
                            L"TTovex1C22 TableParametersKKT: <?xml",
                            L"TDriver1Cst22 ReportCurrentStatusOfSettlements <InputParameters>",
                            L"TDriver1Cst22 OpenShift Error",
                        }),
                testing::IsEmpty());
    EXPECT_THAT(log, Not(HasSubstr(L"AdminPassword, 30")));
    EXPECT_THAT(log, Not(HasSubstr(OperatorPassword)));
    // A refused shift still reports each out parameter, in this order, as 1C passed it.
    EXPECT_THAT(Following(log, L"TTovex1C22 OpenShift(DeviceID: два)\n"),
                testing::ElementsAre(L"TTovex1C22 InputParameters: " + std::wstring(Cashier22),
                                     L"TDriver1Cst22 OpenShift", L"TDriver1Cst22 OpenShift Error",
                                     L"TDriver1Cst22 HandleException: -9, Некорректное значение параметра \"DeviceID\"",
                                     L"TTovex1C22 OpenShift: False", L"TTovex1C22 OutputParameters: ",
                                     L"TTovex1C22 SessionNumber: 0", L"TTovex1C22 DocumentNumber: 0"));
}

TEST_P(OneCObjectsFN, TheirOtherMembersAnswerByTheirOwnNames)
{
    // One set of fiscal parameters serves both interfaces. Interface 1.7 gets the cashier as a
    // separate argument as well.
    const std::wstring fiscal =
        L"<Parameters CashierName='Петров' CashierVATIN='500100732259' KKTNumber='0000000001012345' "
        L"VATIN='7701234567' OrganizationName='ООО Ромашка' AddressSettle='Москва' PlaceSettle='Магазин' "
        L"TaxVariant='0,2' OFDOrganizationName='ОФД' OFDVATIN='7704211201' SignOfAgent='1,6' ReasonCode='0'/>";
    const std::wstring document = L"<Document><Positions><TextString Text='Талон №5'/></Positions></Document>";
    // Both interfaces are driven one after the other against the same device. Each round has its
    // own host, and the trace names the revision in a failure message.
    for (const auto& [classId, revision] : {std::pair{CLSID_Ormeta1C17, 2001}, std::pair{CLSID_Ormeta1C22, 2002}})
    {
        SCOPED_TRACE(revision);
        const bool is17 = revision == 2001;
        const AddinHost host(classId);
        const Variant id = Opened(host, revision);
        // The one member in this test that is called by an English name.
        host.Call(L"SetLang", {0});

        EXPECT_FALSE(host.Call(L"ПолучитьНомерВерсии").Result.AsText().empty());
        const AddinHost::Outcome test = host.Call(L"ТестУстройства");
        EXPECT_TRUE(test.Result.AsBool()) << ToUtf8(ErrorOf(host));
        EXPECT_THAT(test.Arguments[0].AsText(), HasSubstr(L"№"));
        // The list must offer the action by the same name that is passed to the next call.
        EXPECT_THAT(host.Call(L"ПолучитьДополнительныеДействия").Arguments[0].AsText(),
                    HasSubstr(L"Name=\"DepartmentReport\""));
        // Cleared so that a trace that is not empty can only come from the additional action.
        Device.ClearRecord();
        EXPECT_TRUE(host.Call(L"ВыполнитьДополнительноеДействие", {L"DepartmentReport"}).Result.AsBool());
        EXPECT_NE(Device.Trace(), "");

        const AddinHost::Outcome width = host.Call(L"ПолучитьШиринуСтроки", {id});
        EXPECT_TRUE(width.Result.AsBool());
        // No exact width is required, only that one was returned in the out parameter.
        EXPECT_GT(width.Arguments[1].AsInteger(), 0);
        // Throws away what earlier calls have printed, so that the next tape holds only the text
        // document.
        Device.TearOffTape();
        EXPECT_TRUE(host.Call(L"НапечататьТекстовыйДокумент", {id, document}).Result.AsBool()) << ToUtf8(ErrorOf(host));
        EXPECT_THAT(Device.TearOffTape(), HasSubstr("Талон №5"));
        // Operation 0 only reads the document.
        const AddinHost::Outcome operation =
            is17 ? host.Call(L"ОперацияФН", {id, 0, L"Петров", fiscal}) : host.Call(L"ОперацияФН", {id, 0, fiscal});
        EXPECT_TRUE(operation.Result.AsBool()) << ToUtf8(ErrorOf(host));
        // Each branch calls the members that the day test of the same interface leaves out, so
        // that the two tests together cover them for both.
        if (is17)
        {
            const AddinHost::Outcome table = host.Call(L"ПолучитьПараметрыККТ", {id});
            ASSERT_TRUE(table.Result.AsBool()) << ToUtf8(ErrorOf(host));
            EXPECT_TRUE(XmlDocument::Parse(table.Arguments[1].AsText()).Root(L"Parameters"));
            // This test opens no shift, which suits a report that the storage makes between
            // shifts. Interface 1.7 passes the identifier alone, without input parameters.
            EXPECT_TRUE(host.Call(L"ОтчетОТекущемСостоянииРасчетов", {id}).Result.AsBool()) << ToUtf8(ErrorOf(host));
            EXPECT_EQ(LastDocument().Type, sim::DocumentType::SettlementsReport);
        }
        else
        {
            const AddinHost::Outcome status = host.Call(L"ПолучитьТекущееСостояние", {id});
            ASSERT_TRUE(status.Result.AsBool()) << ToUtf8(ErrorOf(host));
            EXPECT_TRUE(XmlDocument::Parse(status.Arguments[4].AsText()).Root(L"StatusParameters"));
            Device.ClearRecord();
            EXPECT_TRUE(host.Call(L"ОткрытьДенежныйЯщик", {id}).Result.AsBool());
            EXPECT_EQ(Device.Last(0x28), "28 | 1E 00 00 00 00"_hex);
        }
        // None of the calls in the round has left an error behind.
        EXPECT_EQ(host.Call(L"ПолучитьОшибку").Result.AsInteger(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, OneCObjectsFN,
                         testing::Values(sim::Profile::Ffd12(), sim::Profile::SecondFamily()),
                         [](const testing::TestParamInfo<sim::Profile>& info) {
                             // The names follow the order of the profiles above. Gtest refuses
                             // repeated names within a suite, so a third profile would need a name
                             // of its own here.
                             return info.index == 0 ? std::string("First") : std::string("Second");
                         });

} // namespace
} // namespace tovex::test
