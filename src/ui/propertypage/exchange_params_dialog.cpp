#include "ui/propertypage/exchange_params_dialog.h"

#include "foundation/translation.h"
#include "platform/exception.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "ui/kit/buttons.h"
#include "ui/pages/list_items.h"
#include "ui/propertypage/tcp_port_dialog.h"

#include <array>

namespace tovex::ui
{
namespace
{

struct DeviceInterface
{
    std::wstring_view Name;
    int Number;
};

// The numbers are the device's own: 128 is its network interface.
constexpr std::array Interfaces{DeviceInterface{L"RS-232", 0}, DeviceInterface{L"Bluetooth", 1},
                                DeviceInterface{L"USB", 2}, DeviceInterface{L"Wi-Fi", 3}, DeviceInterface{L"TCP", 128}};
constexpr int TcpInterface = 128;

// The device answers too slowly for anything shorter.
constexpr int ShortestTimeout = 1000;
constexpr int TimeoutDigits = 10;

const std::vector<std::wstring_view>& InterfaceItems()
{
    static const std::vector<std::wstring_view> items = [] {
        std::vector<std::wstring_view> names;
        for (const DeviceInterface& item : Interfaces)
            names.push_back(item.Name);
        return names;
    }();
    return items;
}

} // namespace

TfmExchangeParams::TfmExchangeParams(DriverClient driver)
    : Dialog(L"Установка параметров обмена", 100, 100), FDriver(std::move(driver)), FBaudrate(FDriver.Get_BaudRate()),
      FNewBaudrate(FBaudrate), FRows(L"", Fields())
{
    // A fixed border.
    SetWindowLongPtrW(Handle(), GWL_STYLE,
                      GetWindowLongPtrW(Handle(), GWL_STYLE) & ~(WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    FRows.Place(Handle());
    RECT client{};
    GetClientRect(Handle(), &client);
    const SIZE size = FRows.DesignSize();
    Grow(size.cx - client.right, size.cy - client.bottom);
    ShowWindow(FRows.Handle(), SW_SHOW);
    SendMessageW(FRows.Control(L"edtTimeout"), EM_SETLIMITTEXT, TimeoutDigits, 0);
    SendMessageW(FRows.Control(L"edtResult"), EM_SETREADONLY, TRUE, 0);
}

std::vector<Field> TfmExchangeParams::Fields()
{
    const auto run = [this](void (TfmExchangeParams::*action)()) {
        return [this, action](Page&) { (this->*action)(); };
    };
    return {
        {.Name = L"cbPortNumber",
         .Label = L"Интерфейс:",
         .Type = Kind::DropDown,
         .Items = InterfaceItems(),
         .OnClick = run(&TfmExchangeParams::InterfaceChanged)},
        {.Name = L"cbBaudRate", .Label = L"Скорость:", .Type = Kind::DropDown, .Items = BaudRateItems()},
        {.Name = L"edtTimeout", .Label = L"Таймаут:", .Type = Kind::Edit},
        {.Name = L"edtTCPPort",
         .Label = L"Порт TCP (код):",
         .Type = Kind::Edit,
         .OnClick = run(&TfmExchangeParams::SelectPort),
         .Browse = L"...",
         .BrowseHint = L"Выбрать из списка..."},
        {.Name = L"cbProtocolType",
         .Label = L"Протокол обмена:",
         .Type = Kind::DropDown,
         .Items = {L"Стандартный", L"Протокол ККТ 2.0"}},
        {.Name = L"btnCheckConnection",
         .Label = L"Проверка связи",
         .Type = Kind::Button,
         .OnClick = run(&TfmExchangeParams::CheckConnection)},
        {.Name = L"btnSetExchangeParams",
         .Label = L"Установить параметры обмена",
         .Type = Kind::Button,
         .OnClick = run(&TfmExchangeParams::SetExchangeParams)},
        {.Name = L"btnReadExchangeParams",
         .Label = L"Прочитать параметры обмена",
         .Type = Kind::Button,
         .OnClick = run(&TfmExchangeParams::ReadExchangeParams)},
        {.Name = L"btnChangeProtocol",
         .Label = L"Переключить протокол обмена",
         .Type = Kind::Button,
         .OnClick = run(&TfmExchangeParams::ChangeProtocol),
         .Hint =
             L"Переключение протокола нижнего уровня\n(для моделей ФР, поддерживающих обмен\nпо протоколу ККТ 2.0)"},
        {.Name = L"edtResult", .Label = L"", .Type = Kind::Text, .Anchors = AnchorLeft | AnchorTop | AnchorRight},
        {.Name = L"btnOk", .Label = L"Закрыть", .Type = Kind::Button, .OnClick = [this](Page&) { Close(IDOK); }}};
}

void TfmExchangeParams::UpdatePage()
{
    FRows.Set(L"cbBaudRate", FDriver.Get_BaudRate());
    const int port = FDriver.Get_PortNumber();
    const auto found = std::ranges::find(Interfaces, port, &DeviceInterface::Number);
    FRows.Set(L"cbPortNumber", found == Interfaces.end() ? -1 : static_cast<int>(found - Interfaces.begin()));
    FRows.Set(L"edtTimeout", FDriver.Get_Timeout());
    FRows.Set(L"edtTCPPort", FDriver.Get_TCPPort());
    FRows.Set(L"cbProtocolType", FDriver.Get_ProtocolType());
    // The fields that the interface shown takes.
    InterfaceChanged();
}

int TfmExchangeParams::SelectedInterface() const
{
    const int index = std::get<int>(FRows.Get(L"cbPortNumber"));
    if (index < 0 || index >= static_cast<int>(Interfaces.size()))
        throw Exception(GetRes(L"Не выбран интерфейс"));
    return Interfaces[static_cast<std::size_t>(index)].Number;
}

void TfmExchangeParams::UpdateObject()
{
    const int timeout = std::get<int>(FRows.Get(L"edtTimeout"));
    if (timeout < ShortestTimeout)
        throw Exception(GetRes(L"Некорректное значение таймаута (<1000)"));
    const int port = SelectedInterface();
    const int tcpPort = std::get<int>(FRows.Get(L"edtTCPPort"));
    FDriver.Set_BaudRate(std::get<int>(FRows.Get(L"cbBaudRate")));
    FDriver.Set_PortNumber(port);
    FDriver.Set_Timeout(timeout);
    FDriver.Set_TCPPort(tcpPort);
}

int TfmExchangeParams::Show(HWND owner)
{
    UpdatePage();
    return ShowModal(owner);
}

void TfmExchangeParams::UpdateResult()
{
    const int code = FDriver.Get_ResultCode();
    SetText(FRows.Control(L"edtResult"),
            code != 0 ? Format(GetRes(L"Результат: Ошибка (%d, %s)"), code, FDriver.Get_ResultCodeDescription())
                      : GetRes(L"Результат: Успешно"));
}

void TfmExchangeParams::InterfaceChanged()
{
    const auto index = static_cast<std::size_t>(std::get<int>(FRows.Get(L"cbPortNumber")));
    const bool network = index < Interfaces.size() && Interfaces[index].Number == TcpInterface;
    FRows.Enable(L"edtTCPPort", network);
    FRows.Enable(L"cbBaudRate", !network);
    FRows.Enable(L"edtTimeout", !network);
}

void TfmExchangeParams::Release()
{
    FDriver.Disconnect();
    FDriver.UnlockPort();
}

void TfmExchangeParams::OnDevice(const std::function<bool()>& action)
{
    try
    {
        bool shown = false;
        if (FDriver.LockPort() == 0 && FDriver.Connect() == 0)
            shown = action();
        if (!shown)
            UpdateResult();
    }
    catch (...)
    {
        Release();
        throw;
    }
    Release();
}

void TfmExchangeParams::CheckConnection()
{
    const ButtonsOff off(Handle());
    // The link is tested with the values shown.
    UpdateObject();
    OnDevice([this] {
        SetText(FRows.Control(L"edtResult"),
                TrimRight(FDriver.Get_UDescription()) + L" № " + FDriver.Get_SerialNumber());
        return true;
    });
}

void TfmExchangeParams::SetExchangeParams()
{
    const ButtonsOff off(Handle());
    const int timeout = FDriver.Get_Timeout();
    const int baudRate = FDriver.Get_BaudRate();
    const int tcpPort = FDriver.Get_TCPPort();
    // Checks the values; the link is then opened with the settings in use.
    UpdateObject();
    FDriver.Set_BaudRate(baudRate);
    FDriver.Set_TCPPort(tcpPort);
    FDriver.Set_Timeout(timeout);
    OnDevice([&] {
        FDriver.Set_PortNumber(SelectedInterface());
        UpdateObject();
        if (FDriver.SetExchangeParam() != 0)
        {
            FDriver.Set_BaudRate(baudRate);
            FRows.Set(L"cbBaudRate", FDriver.Get_BaudRate());
        }
        else
            FNewBaudrate = FDriver.Get_BaudRate();
        return false;
    });
}

void TfmExchangeParams::ReadExchangeParams()
{
    const ButtonsOff off(Handle());
    FDriver.Set_PortNumber(SelectedInterface());
    OnDevice([this] {
        FDriver.Set_PortNumber(SelectedInterface());
        if (FDriver.GetExchangeParam() == 0)
            UpdatePage();
        return false;
    });
}

void TfmExchangeParams::ChangeProtocol()
{
    const ButtonsOff off(Handle());
    OnDevice([this] {
        FDriver.Set_ProtocolType(std::get<int>(FRows.Get(L"cbProtocolType")));
        FDriver.ChangeProtocol();
        return false;
    });
}

void TfmExchangeParams::SelectPort()
{
    // An empty or unfinished port text still opens the chooser.
    int port = TryStrToInt(GetText(FRows.Control(L"edtTCPPort"))).value_or(0);
    if (ShowSelectTCPPortDlg(port))
        FRows.Set(L"edtTCPPort", port);
}

} // namespace tovex::ui
