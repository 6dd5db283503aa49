#include "support/typelib/driver_rig.h"
#include "support/window_robot.h"
#include "typelib/driver.h"
#include "ui/propertypage/exchange_params_dialog.h"

#include <gmock/gmock.h>

namespace tovex::ui
{
namespace
{

using sim::operator""_hex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The interfaces in the order of their list.
constexpr int Rs232 = 0;
constexpr int Bluetooth = 1;
constexpr int Network = 4;

class ExchangeParams : public testing::Test, public test::DriverRig
{
protected:
    ExchangeParams()
    {
        Driver.Set_PortNumber(0);
        Dialog.UpdatePage();
        Device.ClearRecord();
    }

    Page& Rows() { return Dialog.Rows(); }
    std::wstring Result() { return GetText(Rows().Control(L"edtResult")); }

    void Choose(int interfaceIndex)
    {
        const HWND list = Rows().Control(L"cbPortNumber");
        Rows().Set(L"cbPortNumber", interfaceIndex);
        SendMessageW(Rows().Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
    }

    // The messages that the press showed.
    std::vector<std::wstring> Press(std::wstring_view button)
    {
        const test::MessageBoxAnswerer answerer;
        test::Click(Rows().Control(button));
        EXPECT_TRUE(IsWindowEnabled(Rows().Control(button))) << "buttons back on";
        return answerer.Texts();
    }

    TfmExchangeParams Dialog{Driver};
};

TEST_F(ExchangeParams, SettingSendsTheInterfaceWithItsRateAndTimeoutCodeOrItsPortCode)
{
    Rows().Set(L"cbBaudRate", 4);
    SetText(Rows().Control(L"edtTimeout"), L"1050");
    EXPECT_THAT(Press(L"btnSetExchangeParams"), IsEmpty());
    EXPECT_EQ(Result(), L"Результат: Успешно");
    EXPECT_EQ(Dialog.NewBaudrate(), 4);
    EXPECT_EQ(Driver.Get_BaudRate(), 4);

    // 8241 is 2031h, whose code is 21h.
    Choose(Network);
    SetText(Rows().Control(L"edtTCPPort"), L"8241");
    EXPECT_THAT(Press(L"btnSetExchangeParams"), IsEmpty());
    EXPECT_THAT(Device.Received(), testing::Contains("14 | 1E 00 00 00 | 00 04 9C"_hex));
    EXPECT_THAT(Device.Received(), testing::Contains("14 | 1E 00 00 00 | 80 21 00"_hex));
    EXPECT_EQ(Driver.Get_TCPPort(), 8241) << "kept in the driver object";
}

TEST_F(ExchangeParams, ARefusedSettingKeepsTheRateInUse)
{
    Driver.Set_BaudRate(2);
    Dialog.UpdatePage();
    Rows().Set(L"cbBaudRate", 6);
    const int accepted = Dialog.NewBaudrate();
    Device.Inject(sim::Fault::Error(0x33), {.On = 0x14});
    Press(L"btnSetExchangeParams");
    EXPECT_THAT(Result(), testing::StartsWith(L"Результат: Ошибка (51, "));
    EXPECT_EQ(Driver.Get_BaudRate(), 2);
    EXPECT_EQ(Rows().Get(L"cbBaudRate"), Value(2));
    EXPECT_EQ(Dialog.NewBaudrate(), accepted);
}

TEST_F(ExchangeParams, BadValuesOrNoInterfaceStopTheActionBeforeAnythingIsSent)
{
    struct Case
    {
        std::wstring_view Timeout;
        int Interface;
        std::wstring_view Button;
        std::wstring Message;
    };
    for (const Case& bad : {Case{L"999", Rs232, L"btnSetExchangeParams", L"Некорректное значение таймаута (<1000)"},
                            Case{L"999", Network, L"btnCheckConnection", L"Некорректное значение таймаута (<1000)"},
                            Case{L"1 с", Rs232, L"btnSetExchangeParams", L"1 с"},
                            Case{L"1000", -1, L"btnSetExchangeParams", L"Не выбран интерфейс"},
                            Case{L"1000", -1, L"btnReadExchangeParams", L"Не выбран интерфейс"},
                            Case{L"1000", -1, L"btnCheckConnection", L"Не выбран интерфейс"}})
    {
        Choose(bad.Interface);
        SetText(Rows().Control(L"edtTimeout"), bad.Timeout);
        EXPECT_THAT(Press(bad.Button), ElementsAre(HasSubstr(bad.Message))) << std::wstring(bad.Button);
        EXPECT_THAT(Device.Received(), IsEmpty()) << std::wstring(bad.Button);
    }
    Choose(Rs232);
    Rows().Set(L"cbBaudRate", 6);
    // 1000 ms is rounded up to the step of 1050 ms.
    SetText(Rows().Control(L"edtTimeout"), L"1000");
    EXPECT_THAT(Press(L"btnSetExchangeParams"), IsEmpty());
    EXPECT_THAT(Device.Received(), testing::Contains("14 | 1E 00 00 00 | 00 06 9C"_hex));
}

TEST_F(ExchangeParams, AnInterfaceThatIsNoneOfTheFiveShowsNoneChosen)
{
    Driver.Set_PortNumber(5);
    Dialog.UpdatePage();
    EXPECT_EQ(Rows().Get(L"cbPortNumber"), Value(-1));
    Driver.Set_PortNumber(128);
    Dialog.UpdatePage();
    EXPECT_EQ(Rows().Get(L"cbPortNumber"), Value(Network));
}

TEST_F(ExchangeParams, TheNetworkInterfaceTakesAPortAndNoRate)
{
    const auto expectFieldsOf = [this](bool network) {
        EXPECT_EQ(IsWindowEnabled(Rows().Control(L"edtTCPPort")) != FALSE, network);
        EXPECT_EQ(IsWindowEnabled(Rows().Control(L"cbBaudRate")) != FALSE, !network);
        EXPECT_EQ(IsWindowEnabled(Rows().Control(L"edtTimeout")) != FALSE, !network);
    };
    expectFieldsOf(false);
    for (const auto& [chosen, network] : {std::pair{Network, true}, {Bluetooth, false}})
    {
        Choose(chosen);
        expectFieldsOf(network);
    }
    // The interface that the dialog opens with decides as well.
    Driver.Set_PortNumber(128);
    Dialog.UpdatePage();
    expectFieldsOf(true);
    Driver.Set_PortNumber(2);
    Dialog.UpdatePage();
    expectFieldsOf(false);
}

TEST_F(ExchangeParams, SwitchingTheProtocolWritesTheExchangeParametersBackAndReconnects)
{
    Rows().Set(L"cbProtocolType", 0);
    EXPECT_THAT(Press(L"btnChangeProtocol"), IsEmpty());
    EXPECT_EQ(Result(), L"Результат: Успешно");
    EXPECT_EQ(Driver.Get_ProtocolType(), 0);
    EXPECT_THAT(Device.Trace(), HasSubstr("11 15 14 FC"));
    EXPECT_EQ(Rows().Hint(L"btnChangeProtocol"), L"Переключение протокола нижнего уровня\n(для моделей ФР, "
                                                 L"поддерживающих обмен\nпо протоколу ККТ 2.0)");
    EXPECT_EQ(Rows().BrowseHint(L"edtTCPPort"), L"Выбрать из списка...");
}

TEST_F(ExchangeParams, ReadingShowsWhatTheDeviceHolds)
{
    Choose(Bluetooth);
    EXPECT_THAT(Press(L"btnReadExchangeParams"), IsEmpty());
    EXPECT_THAT(Device.Received(), testing::Contains("15 | 1E 00 00 00 | 01"_hex));
    // The simulator's interfaces begin at 115200 baud and 1050 ms.
    EXPECT_EQ(Rows().Get(L"cbBaudRate"), Value(6));
    EXPECT_EQ(GetText(Rows().Control(L"edtTimeout")), L"1050");
    EXPECT_EQ(Result(), L"Результат: Успешно");
}

TEST_F(ExchangeParams, TheLinkTestNamesTheDeviceAndAFailureShowsTheDriversError)
{
    EXPECT_THAT(Press(L"btnCheckConnection"), IsEmpty());
    const std::wstring description = Driver.Get_UDescription();
    ASSERT_FALSE(description.empty());
    EXPECT_THAT(Result(), testing::StartsWith(description.substr(0, description.find_last_not_of(L' ') + 1) + L" № "));
    EXPECT_THAT(Result(), testing::EndsWith(L" № " + Driver.Get_SerialNumber()));

    Device.Inject(sim::Fault::DropBefore(), {.Times = sim::Forever});
    Press(L"btnCheckConnection");
    EXPECT_THAT(Result(), testing::StartsWith(L"Результат: Ошибка ("));
}

TEST_F(ExchangeParams, CloseEndsTheDialog)
{
    const test::Robot robot([this] {
        const HWND button = test::FindChild(Rows().Handle(), L"Закрыть");
        if (test::AwaitWindow(L"Установка параметров обмена") != nullptr)
            PostMessageW(Rows().Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
    });
    EXPECT_EQ(Dialog.Show(nullptr), IDOK);
}

} // namespace
} // namespace tovex::ui
