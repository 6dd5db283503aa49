// The 1C driver objects as 1C meets them: through the add-in interfaces only, by Russian names, with out parameters.

#include "foundation/xml.h"
#include "platform/code_page.h"
#include "platform/format.h"
#include "platform/late_bound.h"
#include "platform/numbers.h"
#include "support/addin_host.h"
#include "support/fake_values_array.h"
#include "support/typelib/driver_rig.h"
#include "typelib/identifiers.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using testing::HasSubstr;
using testing::Not;
using namespace sim::literals;

// Sent as ConnectionType in interfaces 1.1 and 3.0 and placed in the values array of 1.0. The
// equipment document of the Interface4 test carries the same 6 as text.
constexpr int TcpSocketConnection = 6;
// The operator's password that 1C's form may send: long enough that no port, number or sign in the log holds it by
// chance, and digits that fit an int, as interface 1.1 reads it.
constexpr const wchar_t* OperatorPassword = L"975318642";

// In the simulator's kopecks.
constexpr sim::Money Roubles(int roubles)
{
    // Takes whole roubles only. Roubles(30) gives 3000, which is the 0x0BB8 seen in the bytes of
    // the closing command further down.
    return roubles * 100;
}

// The last line gets its line break too, so an expectation that ends in "\n" pins the end of a log
// line wherever that line stands.
std::wstring Joined(const std::vector<std::wstring>& lines)
{
    std::wstring log;
    for (const std::wstring& line : lines)
        log += line + L"\n";
    return log;
}

// The settings of interface 1.1 that lead to the simulator, as 1C's settings form sends them.
void SetUpConnection11(const AddinHost& host, const sim::TcpServer& server)
{
    // These calls must come before Подключить, which takes no settings of its own in this
    // interface. A refused parameter is reported by name and the rest are still sent, so one run
    // shows every refusal.
    for (const auto& [name, value] : std::initializer_list<std::pair<std::wstring_view, Variant>>{
             {L"ConnectionType", TcpSocketConnection},
             {L"IPAddress", L"127.0.0.1"},
             {L"TCPPort", static_cast<int>(server.Port())},
             {L"Baudrate", 115200},
             {L"Timeout", 30'000},
             {L"AdminPassword", L"30"},
         })
        EXPECT_TRUE(host.Call(L"УстановитьПараметр", {Variant(name), value}).Result.AsBool()) << ToUtf8(name);
}

// GoogleTest makes a new fixture object for each test, so each test sets up its own connection and
// opens its own shift.
class OneCObjects : public testing::Test, public DriverRig
{
};

// The steps depend on each other: settings, connection, shift, receipt, closing report,
// disconnection. Steps that later ones can't do without use ASSERT and the others EXPECT, so a
// small mismatch doesn't hide the rest of the day.
TEST_F(OneCObjects, Interface11TakesADayFromItsSettingsToItsClose)
{
    // Looking the class up by its ProgID also checks its registration. Tests that name the CLSID
    // directly don't cover that.
    CLSID registered{};
    ASSERT_EQ(CLSIDFromProgID(L"Addin.Ormeta1C11", &registered), S_OK);
    const AddinHost host(registered);
    // The interface's 27 members, after the three functions of IUnknown and the four of IDispatch.
    LONG methods = 0;
    ASSERT_EQ(host.Extender().GetNMethods(&methods), S_OK);
    EXPECT_EQ(methods, 7 + 27);

    // The call passes no arguments, yet the outcome holds the out parameters, by their position in
    // the member's signature counted from zero.
    const AddinHost::Outcome description = host.Call(L"ПолучитьОписание");
    EXPECT_TRUE(description.Result.AsBool());
    EXPECT_EQ(description.Arguments[3].AsInteger(), 1005);
    EXPECT_EQ(description.Arguments[2].AsText(), L"ФискальныйРегистратор");

    const AddinHost::Outcome parameters = host.Call(L"ПолучитьПараметры");
    EXPECT_THAT(parameters.Arguments[0].AsText(), HasSubstr(L"Name=\"AdminPassword\""));
    // The driver object's main object, made just now, started with the log settings that were stored.
    StartLog();

    SetUpConnection11(host, Server);
    EXPECT_TRUE(host.Call(L"УстановитьПараметр", {L"UserPassword", OperatorPassword}).Result.AsBool());

    const AddinHost::Outcome opened = host.Call(L"Подключить");
    // GoogleTest evaluates the streamed text only when the assertion fails, so on success this
    // extra call for the error isn't made and leaves nothing in the log.
    ASSERT_TRUE(opened.Result.AsBool()) << ToUtf8(host.Call(L"ПолучитьОшибку").Arguments[0].AsText());
    const Variant id = opened.Arguments[0];
    // The id comes back through the first out parameter, and the calls on the device below pass it
    // on. It also shows up in the log, as in "PrintBarCode(2, Code128, 123)".
    EXPECT_EQ(id.AsText(), L"2");

    EXPECT_TRUE(host.Call(L"ОткрытьСмену", {id}).Result.AsBool());
    // The mode is read from the simulated register itself, so a member that answers True without
    // reaching the device fails here.
    EXPECT_EQ(Device.State().CurrentMode(), sim::Mode::ShiftOpen);
    // This interface knows one drawer, the first.
    EXPECT_TRUE(host.Call(L"ОткрытьДенежныйЯщик", {id}).Result.AsBool());
    // After the command code come four bytes, low byte first: 1E 00 00 00 is 30, the AdminPassword
    // from the settings and not OperatorPassword. The last byte is the drawer, counted from zero.
    EXPECT_EQ(Device.Last(0x28), "28 | 1E 00 00 00 | 00"_hex);

    const AddinHost::Outcome receipt = host.Call(L"ОткрытьЧек", {id, true, false, true});
    ASSERT_TRUE(receipt.Result.AsBool()) << ToUtf8(host.Call(L"ПолучитьОшибку").Arguments[0].AsText());
    // Four arguments go in at positions 0 to 3, and the shift number comes back at position 5. It
    // is compared with the number the device holds.
    EXPECT_EQ(receipt.Arguments[5].AsInteger(), Device.State().Shift.Number);
    // The sums have to agree: 2.0 at 25.0 makes 50.0, and the payments in the next call, 30 and
    // 20, add up to the same 50.
    EXPECT_TRUE(host.Call(L"НапечататьФискСтроку", {id, L"Хлеб", 2.0, 25.0, 50.0, 1, 0.0}).Result.AsBool());
    EXPECT_TRUE(host.Call(L"ЗакрытьЧек", {id, 30.0, 0.0, 0.0, 20.0}).Result.AsBool())
        << ToUtf8(host.Call(L"ПолучитьОшибку").Arguments[0].AsText());
    // The size is asserted because the next line takes element 0, which doesn't exist in an empty
    // list.
    ASSERT_EQ(Device.State().Shift.Receipts.size(), 1u);
    const sim::Receipt& sold = Device.State().Shift.Receipts[0];
    EXPECT_EQ(sold.Total(), Roubles(50));
    EXPECT_EQ(sold.Paid[0], Roubles(30));
    // The position of a sum in ЗакрытьЧек decides its payment type: the first goes to Paid[0] and
    // the fourth to Paid[3].
    EXPECT_EQ(sold.Paid[3], Roubles(20));

    EXPECT_TRUE(host.Call(L"НапечататьОтчетСГашением", {id}).Result.AsBool());
    EXPECT_EQ(Device.State().CurrentMode(), sim::Mode::ShiftClosed);

    const AddinHost::Outcome error = host.Call(L"ПолучитьОшибку");
    EXPECT_EQ(error.Result.AsInteger(), 0);
    EXPECT_EQ(error.Arguments[0].AsText(), L"00h, Ошибок нет");

    EXPECT_TRUE(host.Call(L"Отключить", {id}).Result.AsBool());
    // The first call released the id, so the same call now answers False and leaves -9 as the last
    // error.
    EXPECT_FALSE(host.Call(L"Отключить", {id}).Result.AsBool());
    EXPECT_EQ(host.Call(L"ПолучитьОшибку").Result.AsInteger(), -9);

    std::wstring log;
    for (const std::wstring& line : TakeLog())
        log += line + L"\n";
    EXPECT_THAT(log, HasSubstr(L"TTovex1C11 SetParameter(AdminPassword, ********)"));
    EXPECT_THAT(log, HasSubstr(L"TTovex1C11 SetParameter(UserPassword, ********)"));
    EXPECT_THAT(log, HasSubstr(L"TTovex1C11 Open()"));
    EXPECT_THAT(log, HasSubstr(L"TTovex1C11 OpenShift: True"));
    // The number 30 also occurs in other values, such as the time-out 30000, so it is looked for
    // only next to its parameter name. OperatorPassword is distinctive enough to be looked for in
    // the whole log.
    EXPECT_THAT(log, Not(HasSubstr(L"AdminPassword, 30")));
    EXPECT_THAT(log, Not(HasSubstr(OperatorPassword)));
}

// The connection and the shift are made before StartLog, because the table below is about the
// single members and the first test already covers the way there.
TEST_F(OneCObjects, Interface11ReachesEachOfItsMembersByItsRussianName)
{
    const AddinHost host(CLSID_Ormeta1C11);
    SetUpConnection11(host, Server);
    const Variant id = host.Call(L"Подключить").Arguments[0];
    ASSERT_TRUE(host.Call(L"ОткрытьСмену", {id}).Result.AsBool());
    StartLog();

    // One row of the table: the Russian name to call, its arguments, and a piece of the log line
    // that carries the English name. The views point to string literals, so they stay valid for
    // the whole test.
    struct Call
    {
        std::wstring_view Name;
        std::vector<Variant> Arguments;
        std::wstring_view Logged;
    };
    // The order of the rows matters. The report comes before the receipt is opened, the lines are
    // printed into the open receipt, and ОтменитьЧек then drops it, which leaves the register free
    // for the device test. PrintText2 logs its text as hexadecimal character codes, so "Ab"
    // appears as 0041 0062.
    const Call calls[] = {
        {L"ПолучитьДополнительныеДействия", {}, L"TTovex1C11 GetAdditionalActions(<?xml"},
        {L"ВыполнитьДополнительноеДействие", {L"TaxReport"}, L"TTovex1C11 DoAdditionalAction(TaxReport)"},
        {L"ПолучитьШиринуСтроки", {id}, L"TTovex1C11 GetLineLength(LineLength: 48): True"},
        {L"НапечататьШтрихКод", {id, L"Code128", L"123"}, L"TTovex1C11 PrintBarCode(2, Code128, 123)"},
        {L"ПроверитьСостояниеПечати", {id}, L"TTovex1C11 CheckPrintingStatus: True"},
        {L"ПродолжитьПечать", {id}, L"TTovex1C11 ContinuePrinting: True"},
        {L"НапечататьЧекВнесенияВыемки", {id, 100.0}, L"TTovex1C11 CashInOutcome(DeviceID: 2, Amount: 100.00)"},
        {L"НапечататьОтчетБезГашения", {id}, L"TTovex1C11 PrintXReport: True"},
        {L"ОткрытьЧек", {id, true, false, true}, L"TTovex1C11 OpenCheck(DeviceID: 2, IsFiscalCheck: True"},
        {L"НапечататьФискСтроку2",
         {id, L"Хлеб", 1.0, 10.0, 10.0, 1, 0, 0, 0, 0},
         L"Department: 1, Tax1: 0, Tax2: 0, Tax3: 0, Tax4: 0)"},
        {L"НапечататьНефискСтроку", {id, L"Ab"}, L"TTovex1C11 PrintText2 0041 0062 \n"},
        {L"ОтменитьЧек", {id}, L"TTovex1C11 CancelCheck: True"},
        {L"ТестУстройства", {}, L"TTovex1C11 DeviceTest("},
    };
    // EXPECT lets the loop go on after a failure, so one run reports each member that fails, with
    // its name and the driver's error text.
    for (const Call& call : calls)
        EXPECT_TRUE(host.Call(call.Name, call.Arguments).Result.AsBool())
            << ToUtf8(call.Name) << ": " << ToUtf8(host.Call(L"ПолучитьОшибку").Arguments[0].AsText());
    // This member returns the version text as its result and not True or False, so it can't be a
    // row of the table.
    EXPECT_FALSE(host.Call(L"ПолучитьНомерВерсии").Result.AsText().empty());

    const std::wstring log = Joined(TakeLog());
    for (const Call& call : calls)
        EXPECT_THAT(log, HasSubstr(std::wstring(call.Logged))) << ToUtf8(call.Name);
    EXPECT_THAT(log, HasSubstr(L"TTovex1C11 GetVersion: "));
    // The receipt opened in the table was cancelled, so the shift must hold none.
    EXPECT_EQ(Device.State().Shift.Receipts.size(), 0u);
}

TEST_F(OneCObjects, Interface11AnswersItsDescriptionWithoutAMainObject)
{
    // The log starts before the object is made, because the lines of interest are the ones written
    // while it initialises. In the tests of a whole day it starts after the main object exists.
    StartLog();
    const AddinHost host(CLSID_Ormeta1C11);
    EXPECT_TRUE(host.Call(L"GetDescription").Result.AsBool());
    const std::vector<std::wstring> log = TakeLog();
    EXPECT_THAT(log, testing::Contains(HasSubstr(L"TTovex1C11 Initialize")));
    // "TTovex Initialize" is the line of the main object. It isn't part of "TTovex1C11
    // Initialize", so the two checks can't be mistaken for each other.
    EXPECT_THAT(log, Not(testing::Contains(HasSubstr(L"TTovex Initialize"))));
    // This call ends in an exception and not in a False result. It comes after TakeLog, so it
    // can't affect the checks above.
    EXPECT_THROW(host.Call(L"НапечататьОтчетПоНалогам"), EOleSysError);
}

TEST_F(OneCObjects, Interface10OpensFromItsValuesArrayAndWritesTheSerialNumberBack)
{
    CLSID registered{};
    ASSERT_EQ(CLSIDFromProgID(L"Addin.Ormeta1C", &registered), S_OK);
    const AddinHost host(registered);
    // The fourth payment lives with the COM object, so writing it makes no driver object.
    StartLog();
    host.Set(L"ТипОплаты4", 50.0);
    // Written by the Russian name and read by the English one, which shows that both lead to the
    // same property.
    EXPECT_EQ(host.Get(L"PayType4").AsDouble(), 50.0);
    // It is paid as the fourth sum of CloseCheck, below.
    const std::vector<std::wstring> payment = TakeLog();
    EXPECT_THAT(payment, testing::Contains(HasSubstr(L"TTovex1C Get_PayType4 50.00")));
    EXPECT_THAT(payment, Not(testing::Contains(HasSubstr(L"TTovex Initialize"))));

    // Port, speed, user and administrator passwords, time-out, serial number, four tax rates, closing the session,
    // the log, two payment names, the logo and its size, the connection type, computer, address and port.
    const Variant array = MakeValuesArray({1,
                                           115200,
                                           L"1",
                                           L"30",
                                           30'000,
                                           L"",
                                           0.0,
                                           0.0,
                                           0.0,
                                           0.0,
                                           false,
                                           false,
                                           L"",
                                           L"",
                                           false,
                                           0,
                                           TcpSocketConnection,
                                           L"",
                                           L"127.0.0.1",
                                           static_cast<int>(Server.Port())});
    const AddinHost::Outcome opened = host.Call(L"Подключить", {array});
    ASSERT_TRUE(opened.Result.AsBool()) << ToUtf8(host.Call(L"ПолучитьОшибку").Arguments[0].AsText());
    // The passwords at positions 2 and 3 of the array must be masked, while the port, speed and
    // time-out stay readable.
    EXPECT_THAT(TakeLog(), testing::Contains(
                               HasSubstr(L"TTovex1C Open(ValuesArray:(Port: 1; Speed: 115200; Userpassword: ********; "
                                         L"AdminPassword: ********; Timeout: 30000;")));
    StartLog();
    // The values array takes position 0 in this interface, so the id comes back at position 1, not
    // at 0 as in interface 1.1.
    const Variant id = opened.Arguments[1];
    EXPECT_EQ(id.AsText(), L"2");
    // Element 5, counted from zero, went in as an empty text, and the driver fills it in the
    // caller's own array. The format pads with leading zeros to 16 digits, so 123 would read
    // 0000000000000123.
    EXPECT_EQ(LateBound(ComPtr<IDispatch>(array.pdispVal)).Call(L"Get", {5}).AsText(),
              Format(L"%.16d", Device.State().Model.SerialNumber));

    EXPECT_TRUE(host.Call(L"ОткрытьСмену", {id}).Result.AsBool());
    EXPECT_EQ(Device.State().CurrentMode(), sim::Mode::ShiftOpen);
    Device.ClearRecord();
    // The command goes in as hexadecimal text, and the answer comes back the same way at position
    // 2, beginning with the code of the command.
    const AddinHost::Outcome raw = host.Call(L"УправлениеУстройствомХекс", {id, L"FC"});
    EXPECT_TRUE(raw.Result.AsBool());
    EXPECT_THAT(raw.Arguments[2].AsText(), testing::StartsWith(L"FC 00 "));
    EXPECT_TRUE(host.Call(L"ОткрытьЧек", {id, true, false, true}).Result.AsBool());
    EXPECT_TRUE(host.Call(L"НапечататьФискСтроку", {id, L"Хлеб", 1.0, 100.0, 100.0, 1, 0.0}).Result.AsBool());
    // Only three sums are passed, and they cover 50 of the 100. The other 50 is ТипОплаты4, set
    // before the connection, so the receipt closes only if that value was kept until now.
    EXPECT_TRUE(host.Call(L"ЗакрытьЧек", {id, 50.0, 0.0, 0.0}).Result.AsBool())
        << ToUtf8(host.Call(L"ПолучитьОшибку").Arguments[0].AsText());
    ASSERT_EQ(Device.State().Shift.Receipts.size(), 1u);
    EXPECT_EQ(Device.State().Shift.Receipts[0].Paid[3], Roubles(50));

    EXPECT_TRUE(host.Call(L"НапечататьОтчетСГашением", {id}).Result.AsBool());
    EXPECT_EQ(Device.State().CurrentMode(), sim::Mode::ShiftClosed);
    const AddinHost::Outcome error = host.Call(L"ПолучитьОшибку");
    EXPECT_EQ(error.Result.AsInteger(), 0);
    EXPECT_EQ(error.Arguments[0].AsText(), L"00h, Ошибок нет");
    EXPECT_TRUE(host.Call(L"Отключить", {id}).Result.AsBool());

    std::wstring log;
    for (const std::wstring& line : TakeLog())
        log += line + L"\n";
    EXPECT_THAT(log, HasSubstr(L"TTovex1C DeviceControlHex(2, Tx: \"FC\")"));
    // The fourth sum is logged with the three arguments although the caller didn't pass it in this
    // call.
    EXPECT_THAT(log, HasSubstr(L"Cash: 50.00, PayByCard: 0.00, PayByCredit: 0.00, PayType4: 50.00)"));
    EXPECT_THAT(log, HasSubstr(L"TTovex1C Close: True"));
}

// The input document for opening and closing a shift and for the report without closing. Single
// quotes spare the escapes in the C++ literal.
std::wstring Input3()
{
    return L"<InputParameters><Parameters CashierName='Петров'/></InputParameters>";
}

// Reads one attribute of the Parameters element under the given root. An absent attribute gives
// "<missing>", which equals none of the expected values, so the failed comparison itself shows
// what was wrong.
std::wstring Attribute3(const std::wstring& xml, std::wstring_view root, std::wstring_view name)
{
    const XmlDocument document = XmlDocument::Parse(xml);
    return document.Root(root).Child(L"Parameters").Attribute(name).value_or(L"<missing>");
}

// The ready-made profile of the second family stands for FFD 1.2 in the list of registers below,
// so only the format has to change here.
sim::Profile SecondFamilyFfd105()
{
    sim::Profile profile = sim::Profile::SecondFamily();
    profile.Format = sim::Ffd::V105;
    return profile;
}

// Interface 3.x on registers of both model families, under FFD 1.05 and 1.2.
class OneCObjects30 : public testing::TestWithParam<sim::Profile>, public DriverRig
{
public:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can already
    // choose the profile of the simulated register here.
    OneCObjects30() : DriverRig(GetParam()) {}

    // Gives only the text, for failure messages. The numeric code is the Result of the same call,
    // so tests that check the code call the member themselves.
    std::wstring LastError(const AddinHost& host) const { return host.Call(L"ПолучитьОшибку").Arguments[0].AsText(); }
};

TEST_P(OneCObjects30, Interface30TakesADayFromItsSettingsToItsClose)
{
    CLSID registered{};
    ASSERT_EQ(CLSIDFromProgID(L"Addin.Ormeta1C30", &registered), S_OK);
    const AddinHost host(registered);

    // 30 is the value before anyone sets it, and it goes with revision 3002. The Interface4 test
    // sets 34 on the same class and gets 4007.
    EXPECT_EQ(host.Get(L"zm_FormatVersion").AsInteger(), 30);
    EXPECT_EQ(host.Call(L"ПолучитьРевизиюИнтерфейса").Result.AsInteger(), 3002);
    const AddinHost::Outcome parameters = host.Call(L"ПолучитьПараметры");
    EXPECT_TRUE(parameters.Result.AsBool());
    EXPECT_THAT(parameters.Arguments[0].AsText(), HasSubstr(L"Name=\"KgKKTEnabled\""));
    // The driver object's main object, made just now, started with the log settings that were stored.
    StartLog();

    for (const auto& [name, value] : std::initializer_list<std::pair<std::wstring_view, Variant>>{
             {L"ConnectionType", TcpSocketConnection},
             {L"IPAddress", L"127.0.0.1"},
             {L"TCPPort", static_cast<int>(Server.Port())},
             {L"Baudrate", 115200},
             {L"Timeout", 30'000},
             {L"AdminPassword", L"30"},
             {L"CheckFontNumber", 1},
         })
        EXPECT_TRUE(host.Call(L"УстановитьПараметр", {Variant(name), value}).Result.AsBool());

    const AddinHost::Outcome opened = host.Call(L"Подключить");
    ASSERT_TRUE(opened.Result.AsBool()) << ToUtf8(LastError(host));
    const Variant id = opened.Arguments[0];
    EXPECT_EQ(id.AsText(), L"1");

    const AddinHost::Outcome shift = host.Call(L"ОткрытьСмену", {id, Input3()});
    ASSERT_TRUE(shift.Result.AsBool()) << ToUtf8(LastError(host));
    EXPECT_EQ(Device.State().CurrentMode(), sim::Mode::ShiftOpen);
    // The output document comes back at position 2, after the id and the input document.
    // ShiftState is 2 for the open shift here and 1 once it is closed below.
    EXPECT_EQ(Attribute3(shift.Arguments[2].AsText(), L"OutputParameters", L"ShiftState"), L"2");

    Device.ClearRecord();
    // The whole receipt travels as one document, so its sums must agree within it: 2 at 25 makes
    // 50, paid as 30 in cash and 20 electronically. DiscountAmount is left empty on purpose of the
    // check that an empty value is accepted.
    const std::wstring package =
        L"<CheckPackage><Parameters CashierName='Иванов' OperationType='1' TaxationSystem='0'/><Positions>"
        L"<FiscalString Name='Хлеб' Quantity='2' PriceWithDiscount='25' AmountWithDiscount='50' DiscountAmount='' "
        L"Department='1' PaymentMethod='4' CalculationSubject='1' VATRate='none'/></Positions>"
        L"<Payments Cash='30' ElectronicPayment='20' PrePayment='0' PostPayment='0' Barter='0'/></CheckPackage>";
    const AddinHost::Outcome receipt = host.Call(L"СформироватьЧек", {id, false, package});
    ASSERT_TRUE(receipt.Result.AsBool()) << ToUtf8(LastError(host));
    ASSERT_EQ(Device.State().Shift.Receipts.size(), 1u);
    const sim::Receipt& sold = Device.State().Shift.Receipts[0];
    EXPECT_EQ(sold.Total(), Roubles(50));
    EXPECT_EQ(sold.Paid[0], Roubles(30));
    // The electronic payment lands in the second place, Paid[1], and not in Paid[3], where the
    // fourth sum of interface 1.1 goes.
    EXPECT_EQ(sold.Paid[1], Roubles(20));
    // The receipt is the latest document in the storage only until the shift is closed, so its
    // number and sign are compared before ЗакрытьСмену.
    const sim::FiscalDocument& document = Device.State().Storage.Documents.back();
    const std::wstring output = receipt.Arguments[3].AsText();
    EXPECT_EQ(Attribute3(output, L"DocumentOutputParameters", L"CheckNumber"), IntToStr(document.Number));
    EXPECT_EQ(Attribute3(output, L"DocumentOutputParameters", L"FiscalSign"), IntToStr(document.Sign));
    // The receipt was closed in the fiscal storage with its two payments: 30 in cash, 20 cashless.
    const sim::Octets closing = Device.Last(0xFF45);
    // The next line builds a range up to byte 16, and with a shorter command its iterators would
    // run past the end.
    ASSERT_GE(closing.size(), 16u);
    // Each sum takes five bytes, low byte first, in kopecks: B8 0B is 0x0BB8, or 3000, and D0 07
    // is 0x07D0, or 2000.
    EXPECT_EQ(sim::Octets(closing.begin() + 6, closing.begin() + 16), "B8 0B 00 00 00 | D0 07 00 00 00"_hex);

    const AddinHost::Outcome error = host.Call(L"ПолучитьОшибку");
    EXPECT_EQ(error.Result.AsInteger(), 0);
    EXPECT_EQ(error.Arguments[0].AsText(), L"00h, Ошибок нет");

    const AddinHost::Outcome closed = host.Call(L"ЗакрытьСмену", {id, Input3()});
    ASSERT_TRUE(closed.Result.AsBool()) << ToUtf8(LastError(host));
    EXPECT_EQ(Device.State().CurrentMode(), sim::Mode::ShiftClosed);
    EXPECT_EQ(Attribute3(closed.Arguments[2].AsText(), L"OutputParameters", L"ShiftState"), L"1");

    EXPECT_TRUE(host.Call(L"Отключить", {id}).Result.AsBool());
    EXPECT_FALSE(host.Call(L"Отключить", {id}).Result.AsBool());
    const AddinHost::Outcome gone = host.Call(L"ПолучитьОшибку");
    EXPECT_EQ(gone.Result.AsInteger(), -9);
    // The text starts with the same code as the result, written as 32 bits in hexadecimal: -9 is
    // FFFFFFF7.
    EXPECT_EQ(gone.Arguments[0].AsText(), L"FFFFFFF7h, Устройство с таким ИДУстройства не подключено");

    const std::wstring log = Joined(TakeLog());
    EXPECT_THAT(log, HasSubstr(L"TDriver1Cst30 SetParameter  AdminPassword ********\n"));
    EXPECT_THAT(log, HasSubstr(L"TDriver1Cst30 Open.end Device 1 Added. Devices list: 1 Items\n"));
    EXPECT_THAT(log, HasSubstr(L"TDriver1Cst30 Device 1 Deleted. Devices list: 0 Items\n"));
    EXPECT_THAT(log, HasSubstr(L"TDriver1Cst30 CloseShiftFN.end\n"));
    EXPECT_THAT(log, HasSubstr(L"TDriver1Cst30 Close Error Устройство с таким ИДУстройства не подключено\n"));
    EXPECT_THAT(log, HasSubstr(L"TTovex1C30 GetLastError(ErrorDescription: 00h, Ошибок нет): 0\n"));
    // Besides those two members, the class leaves the logging to its driver object.
    EXPECT_THAT(log, Not(HasSubstr(L"TTovex1C30 Open")));
    EXPECT_THAT(log, Not(HasSubstr(L"AdminPassword 30")));
}

std::string RegisterName(const testing::TestParamInfo<sim::Profile>& info)
{
    // The names follow the order of the profiles in INSTANTIATE_TEST_SUITE_P, so a change there
    // needs the same change here. With a fifth profile and no name for it, at() throws instead of
    // reading past the array.
    constexpr std::array<const char*, 4> Names = {"Ffd105", "Ffd12", "SecondFamilyFfd105", "SecondFamilyFfd12"};
    return Names.at(info.index);
}

INSTANTIATE_TEST_SUITE_P(Registers, OneCObjects30,
                         testing::Values(sim::Profile::Ffd105(), sim::Profile::Ffd12(), SecondFamilyFfd105(),
                                         sim::Profile::SecondFamily()),
                         RegisterName);

TEST_F(OneCObjects, Interface4OpensFromItsEquipmentFormAndKeepsThePasswordOutOfTheLog)
{
    const AddinHost host(CLSID_Ormeta1C30);
    // The version must be set before the other calls, as it switches this class from the 3.x
    // members to those of revision 4007.
    host.Set(L"zm_FormatVersion", 34);
    EXPECT_EQ(host.Call(L"ПолучитьРевизиюИнтерфейса").Result.AsInteger(), 4007);
    const AddinHost::Outcome form = host.Call(L"ПараметрыОборудования", {L"ККТ"});
    EXPECT_TRUE(form.Result.AsBool());
    EXPECT_THAT(form.Arguments[1].AsText(), HasSubstr(L"Name=\"Password\""));
    StartLog();

    const std::wstring connection =
        Format(L"<Parameters><Parameter Name='ConnectionType' Value='6'/>"
               L"<Parameter Name='IPAddress' Value='127.0.0.1'/><Parameter Name='TCPPort' Value='%d'/>"
               L"<Parameter Name='Baudrate' Value='115200'/><Parameter Name='Timeout' Value='30000'/>"
               L"<Parameter Name='Password' Value='30'/></Parameters>",
               static_cast<int>(Server.Port()));
    // The empty Variant holds the place of the id, which comes back at position 0. The settings go
    // in as one document, with no УстановитьПараметр calls before.
    const AddinHost::Outcome connected = host.Call(L"ПодключитьОборудование", {Variant(), L"ККТ", connection});
    ASSERT_TRUE(connected.Result.AsBool()) << ToUtf8(host.Call(L"ПолучитьОшибку").Arguments[0].AsText());
    const Variant id = connected.Arguments[0];
    EXPECT_EQ(id.AsText(), L"1");

    Device.ClearRecord();
    EXPECT_TRUE(host.Call(L"НапечататьОтчетБезГашения", {id, Input3()}).Result.AsBool());
    // 1E is 30 again, this time from the Password parameter of the equipment document.
    EXPECT_EQ(Device.Last(0x40), "40 | 1E 00 00 00"_hex);
    EXPECT_TRUE(host.Call(L"ОтключитьОборудование", {id}).Result.AsBool());
    // Unlike Отключить in interface 3.0, the second call still answers True. Only the last error,
    // -9, tells that the id was no longer connected.
    EXPECT_TRUE(host.Call(L"ОтключитьОборудование", {id}).Result.AsBool());
    EXPECT_EQ(host.Call(L"ПолучитьОшибку").Result.AsInteger(), -9);

    // The device is disconnected by now, so the test member gets the connection document again
    // instead of an id. Its description comes back at position 2.
    const AddinHost::Outcome test = host.Call(L"ТестированиеОборудования", {L"ККТ", connection});
    EXPECT_TRUE(test.Result.AsBool());
    EXPECT_THAT(test.Arguments[2].AsText(), HasSubstr(L"№"));

    // A text that is no equipment document fails the call itself.
    EXPECT_THROW(host.Call(L"ПодключитьОборудование", {Variant(), L"ККТ", L"<Settings/>"}), EOleSysError);

    const std::wstring log = Joined(TakeLog());
    EXPECT_THAT(log, HasSubstr(L"Name=\"Password\" Value=\"********\""));
    EXPECT_THAT(log, HasSubstr(L"Name=\"TCPPort\""));
    // The document was sent with single quotes and is logged with double ones, so the password is
    // looked for in both forms. The closing quote keeps the time-out 30000 from matching.
    EXPECT_THAT(log, Not(HasSubstr(L"Value=\"30\"")));
    EXPECT_THAT(log, Not(HasSubstr(L"Value='30'")));
}

TEST_F(OneCObjects, Interface30FindsItsMembersWhoseRussianNamesEndInABlank)
{
    const AddinHost host(CLSID_Ormeta1C30);
    // 1C asks by the name without the blank; the type library keeps it.
    const AddinHost::Outcome localisation = host.Call(L"УстановитьЛокализацию", {L"en", L""});
    // The member is found and answers for itself with False and -12. What counts here is that the
    // lookup by name succeeded and the call didn't throw.
    EXPECT_FALSE(localisation.Result.AsBool());
    EXPECT_EQ(host.Call(L"ПолучитьОшибку").Result.AsInteger(), -12);
    EXPECT_EQ(host.MethodIndex(L"ИзвлечьТокенАутентификацииПИоТ"), host.MethodIndex(L"PiotCheckChallenge"));
    // Two names that are both unknown could share the same negative index and pass the comparison
    // above, so the index must also be a real one.
    EXPECT_GE(host.MethodIndex(L"PiotCheckChallenge"), 0);
}

} // namespace
} // namespace tovex::test
