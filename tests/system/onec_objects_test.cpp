// The 1C driver objects as 1C meets them: through the add-in interfaces only, by Russian names, with out parameters.

#include "platform/code_page.h"
#include "platform/format.h"
#include "platform/late_bound.h"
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

constexpr int TcpSocketConnection = 6;

// In the simulator's kopecks.
constexpr sim::Money Roubles(int roubles)
{
    return roubles * 100;
}

class OneCObjects : public testing::Test, public DriverRig
{
};

TEST_F(OneCObjects, Interface11TakesADayFromItsSettingsToItsClose)
{
    const AddinHost host(CLSID_Ormeta1C11);

    const AddinHost::Outcome description = host.Call(L"ПолучитьОписание");
    EXPECT_TRUE(description.Result.AsBool());
    EXPECT_EQ(description.Arguments[3].AsInteger(), 1005);
    EXPECT_EQ(description.Arguments[2].AsText(), L"ФискальныйРегистратор");

    const AddinHost::Outcome parameters = host.Call(L"ПолучитьПараметры");
    EXPECT_THAT(parameters.Arguments[0].AsText(), HasSubstr(L"Name=\"AdminPassword\""));
    // The driver object's main object, made just now, started with the log settings that were stored.
    StartLog();

    for (const auto& [name, value] : std::initializer_list<std::pair<std::wstring_view, Variant>>{
             {L"ConnectionType", TcpSocketConnection},
             {L"IPAddress", L"127.0.0.1"},
             {L"TCPPort", static_cast<int>(Server.Port())},
             {L"Baudrate", 115200},
             {L"Timeout", 30'000},
             {L"AdminPassword", L"30"},
         })
        EXPECT_TRUE(host.Call(L"УстановитьПараметр", {Variant(name), value}).Result.AsBool());

    const AddinHost::Outcome opened = host.Call(L"Подключить");
    ASSERT_TRUE(opened.Result.AsBool()) << ToUtf8(host.Call(L"ПолучитьОшибку").Arguments[0].AsText());
    const Variant id = opened.Arguments[0];
    EXPECT_EQ(id.AsText(), L"2");

    EXPECT_TRUE(host.Call(L"ОткрытьСмену", {id}).Result.AsBool());
    EXPECT_EQ(Device.State().CurrentMode(), sim::Mode::ShiftOpen);

    const AddinHost::Outcome receipt = host.Call(L"ОткрытьЧек", {id, true, false, true});
    ASSERT_TRUE(receipt.Result.AsBool()) << ToUtf8(host.Call(L"ПолучитьОшибку").Arguments[0].AsText());
    EXPECT_EQ(receipt.Arguments[5].AsInteger(), Device.State().Shift.Number);
    EXPECT_TRUE(host.Call(L"НапечататьФискСтроку", {id, L"Хлеб", 2.0, 25.0, 50.0, 1, 0.0}).Result.AsBool());
    EXPECT_TRUE(host.Call(L"ЗакрытьЧек", {id, 30.0, 0.0, 0.0, 20.0}).Result.AsBool())
        << ToUtf8(host.Call(L"ПолучитьОшибку").Arguments[0].AsText());
    ASSERT_EQ(Device.State().Shift.Receipts.size(), 1u);
    const sim::Receipt& sold = Device.State().Shift.Receipts[0];
    EXPECT_EQ(sold.Total(), Roubles(50));
    EXPECT_EQ(sold.Paid[0], Roubles(30));
    EXPECT_EQ(sold.Paid[3], Roubles(20));

    EXPECT_TRUE(host.Call(L"НапечататьОтчетСГашением", {id}).Result.AsBool());
    EXPECT_EQ(Device.State().CurrentMode(), sim::Mode::ShiftClosed);

    const AddinHost::Outcome error = host.Call(L"ПолучитьОшибку");
    EXPECT_EQ(error.Result.AsInteger(), 0);
    EXPECT_EQ(error.Arguments[0].AsText(), L"00h, Ошибок нет");

    EXPECT_TRUE(host.Call(L"Отключить", {id}).Result.AsBool());
    EXPECT_FALSE(host.Call(L"Отключить", {id}).Result.AsBool());
    EXPECT_EQ(host.Call(L"ПолучитьОшибку").Result.AsInteger(), -9);

    std::wstring log;
    for (const std::wstring& line : TakeLog())
        log += line + L"\n";
    EXPECT_THAT(log, HasSubstr(L"TTovex1C11 SetParameter(AdminPassword, ********)"));
    EXPECT_THAT(log, HasSubstr(L"TTovex1C11 Open()"));
    EXPECT_THAT(log, HasSubstr(L"TTovex1C11 OpenShift: True"));
    EXPECT_THAT(log, Not(HasSubstr(L"AdminPassword, 30")));
}

TEST_F(OneCObjects, Interface11AnswersItsDescriptionWithoutAMainObject)
{
    StartLog();
    const AddinHost host(CLSID_Ormeta1C11);
    EXPECT_TRUE(host.Call(L"GetDescription").Result.AsBool());
    for (const std::wstring& line : TakeLog())
        EXPECT_THAT(line, Not(HasSubstr(L"TTovex Initialize")));
    EXPECT_THROW(host.Call(L"НапечататьОтчетПоНалогам"), EOleSysError);
}

TEST_F(OneCObjects, Interface10OpensFromItsValuesArrayAndWritesTheSerialNumberBack)
{
    const AddinHost host(CLSID_Ormeta1C);
    // The fourth payment lives with the COM object, so writing it makes no driver object.
    StartLog();
    host.Set(L"ТипОплаты4", 50.0);
    EXPECT_EQ(host.Get(L"PayType4").AsDouble(), 50.0);
    // It is paid as the fourth sum of CloseCheck, below.
    for (const std::wstring& line : TakeLog())
        EXPECT_THAT(line, Not(HasSubstr(L"TTovex Initialize")));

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
    EXPECT_THAT(TakeLog(), testing::Contains(
                               HasSubstr(L"TTovex1C Open(ValuesArray:(Port: 1; Speed: 115200; Userpassword: ********; "
                                         L"AdminPassword: ********; Timeout: 30000;")));
    StartLog();
    const Variant id = opened.Arguments[1];
    EXPECT_EQ(id.AsText(), L"2");
    EXPECT_EQ(LateBound(ComPtr<IDispatch>(array.pdispVal)).Call(L"Get", {5}).AsText(),
              Format(L"%.16d", Device.State().Model.SerialNumber));

    EXPECT_TRUE(host.Call(L"ОткрытьСмену", {id}).Result.AsBool());
    EXPECT_EQ(Device.State().CurrentMode(), sim::Mode::ShiftOpen);
    Device.ClearRecord();
    const AddinHost::Outcome raw = host.Call(L"УправлениеУстройствомХекс", {id, L"FC"});
    EXPECT_TRUE(raw.Result.AsBool());
    EXPECT_THAT(raw.Arguments[2].AsText(), testing::StartsWith(L"FC 00 "));
    EXPECT_TRUE(host.Call(L"ОткрытьЧек", {id, true, false, true}).Result.AsBool());
    EXPECT_TRUE(host.Call(L"НапечататьФискСтроку", {id, L"Хлеб", 1.0, 100.0, 100.0, 1, 0.0}).Result.AsBool());
    EXPECT_TRUE(host.Call(L"ЗакрытьЧек", {id, 50.0, 0.0, 0.0}).Result.AsBool())
        << ToUtf8(host.Call(L"ПолучитьОшибку").Arguments[0].AsText());
    ASSERT_EQ(Device.State().Shift.Receipts.size(), 1u);
    EXPECT_EQ(Device.State().Shift.Receipts[0].Paid[3], Roubles(50));

    EXPECT_TRUE(host.Call(L"НапечататьОтчетСГашением", {id}).Result.AsBool());
    EXPECT_EQ(Device.State().CurrentMode(), sim::Mode::ShiftClosed);
    EXPECT_TRUE(host.Call(L"Отключить", {id}).Result.AsBool());

    std::wstring log;
    for (const std::wstring& line : TakeLog())
        log += line + L"\n";
    EXPECT_THAT(log, HasSubstr(L"TTovex1C DeviceControlHex(2, Tx: \"FC\")"));
    EXPECT_THAT(log, HasSubstr(L"Cash: 50.00, PayByCard: 0.00, PayByCredit: 0.00, PayType4: 50.00)"));
    EXPECT_THAT(log, HasSubstr(L"TTovex1C Close: True"));
}

} // namespace
} // namespace tovex::test
