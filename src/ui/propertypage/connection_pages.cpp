#include "ui/propertypage/connection_pages.h"

#include "devicelink/device_ports.h"
#include "devicelink/ppp_settings.h"
#include "foundation/translation.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "ui/pages/list_items.h"
#include "ui/propertypage/tcp_port_dialog.h"

#include <commctrl.h>

namespace tovex::ui
{
namespace
{

using D = DriverClient;

// The time-out field takes up to ten digits.
constexpr int TimeoutDigits = 10;

// "COM 1" to "COM 256": the item index is the port number less one.
const std::vector<std::wstring_view>& ComNumberItems()
{
    static const std::vector<std::wstring_view>& items = [] {
        std::vector<std::wstring> names;
        for (const DevicePort& port : TDevicePorts::GetPorts())
            names.push_back(port.Name);
        return KeptItems(std::move(names));
    }();
    return items;
}

Field TimeoutField()
{
    return {.Name = L"edtTimeout",
            .Label = L"Таймаут:",
            .Type = Kind::Digits,
            .Bound = Bind(L"Timeout", &D::Get_Timeout, &D::Set_Timeout),
            .LabelBeside = true};
}

Field BaudRateField()
{
    return {.Name = L"cbBaudRate",
            .Label = L"Скорость:",
            .Type = Kind::DropDown,
            .Bound = Bind(L"BaudRate", &D::Get_BaudRate, &D::Set_BaudRate),
            .Items = BaudRateItems(),
            .LabelBeside = true};
}

// A ComNumber outside the list, such as 0, selects no item and is kept.
Field ComNumberField()
{
    return {.Name = L"cbComNumber",
            .Label = L"COM порт:",
            .Type = Kind::DropDown,
            .Bound = BindPort(L"ComNumber", &D::Get_ComNumber, &D::Set_ComNumber),
            .Items = ComNumberItems(),
            .LabelBeside = true};
}

// A text of the driver object shown in a field whose row writes nothing; the page writes it itself.
Binding Shown(std::wstring_view property, std::function<Value(const D&)> read)
{
    return {property, std::move(read), [](const D&, const Value&) {}};
}

std::wstring TwoLines(std::wstring_view first, std::wstring_view second)
{
    return GetRes(first) + L"\r\n" + GetRes(second);
}

// A page whose rows are all bound, with a fixed info text.
class ConnectionPage : public TParamPage
{
public:
    ConnectionPage(std::wstring_view caption, std::vector<Field> fields, int tag, std::wstring_view first,
                   std::wstring_view second)
        : TParamPage(caption, std::move(fields), tag), FFirst(first), FSecond(second)
    {
    }

    std::wstring GetInfo() const override { return FSecond.empty() ? GetRes(FFirst) : TwoLines(FFirst, FSecond); }

protected:
    void Created() override { SendMessageW(Control(L"edtTimeout"), EM_SETLIMITTEXT, TimeoutDigits, 0); }

private:
    std::wstring_view FFirst;
    std::wstring_view FSecond;
};

// The radio buttons of the TCP server page choose between the address and the computer name.
class TCPParamsPage final : public ConnectionPage
{
public:
    TCPParamsPage()
        : ConnectionPage(L"TCP", Rows(), TcpServerConnection, L"Тип подключения \"TCP (Vidizi ZE)\" используется",
                         L"для удаленного подключения через ТСP используя сервер ФР")
    {
    }

private:
    static std::vector<Field> Rows()
    {
        return {ComNumberField(),
                BaudRateField(),
                TimeoutField(),
                {.Name = L"edtTCPPort",
                 .Label = L"Порт TCP:",
                 .Type = Kind::Digits,
                 .Bound = Bind(L"TCPPort", &D::Get_TCPPort, &D::Set_TCPPort),
                 .LabelBeside = true},
                {.Name = L"rbIPAddress",
                 .Label = L"IP адрес",
                 .Type = Kind::Radio,
                 .Bound = Bind(L"UseIPAddress", &D::Get_UseIPAddress, &D::Set_UseIPAddress)},
                {.Name = L"rbComputer",
                 .Label = L"Компьютер:",
                 .Type = Kind::Radio,
                 .Bound = Shown(L"UseIPAddress", [](const D& driver) { return Value(!driver.Get_UseIPAddress()); })},
                {.Name = L"edtIPAddress",
                 .Label = L"IP адрес",
                 .Type = Kind::Text,
                 .Bound = Bind(L"IPAddress", &D::Get_IPAddress, &D::Set_IPAddress),
                 .Anchors = AnchorLeft | AnchorTop | AnchorRight,
                 .LabelBeside = true},
                {.Name = L"edtComputerName",
                 .Label = L"Компьютер:",
                 .Type = Kind::Text,
                 .Bound = Bind(L"ComputerName", &D::Get_ComputerName, &D::Set_ComputerName),
                 // The button offers no choice of computers.
                 .Browse = L"...",
                 .Anchors = AnchorLeft | AnchorTop | AnchorRight,
                 .LabelBeside = true}};
    }
};

// The device's own TCP interface: the address typed is both the computer name and the IP address.
class TCPSocketParamsPage final : public ConnectionPage
{
public:
    TCPSocketParamsPage()
        : ConnectionPage(L"TCP socket", Rows(), TcpSocketConnection, L"Подключение TCP socket используется для",
                         L"подключения к ККТ, поддерживающим TCP интерфейс")
    {
    }

    void UpdateObject() override
    {
        const D& driver = GetDriver();
        const std::wstring address = std::get<std::wstring>(Get(L"edtComputerName"));
        driver.Set_ComputerName(address);
        driver.Set_IPAddress(address);
        driver.Set_UseIPAddress(true);
        driver.Set_TCPPort(std::get<int>(Get(L"edtTCPPort")));
        driver.Set_Timeout(std::get<int>(Get(L"edtTimeout")));
        driver.Set_PlainTransferMode(std::get<bool>(Get(L"chkUsePlainTransferMode")) ? 1 : 0);
    }

private:
    void Created() override
    {
        ConnectionPage::Created();
        // TLS is chosen among the additional parameters.
        ShowWindow(Control(L"chkUseTLS"), SW_HIDE);
    }

    void ChoosePort()
    {
        // An empty or unfinished port text still opens the chooser.
        int port = TryStrToInt(GetText(Control(L"edtTCPPort"))).value_or(0);
        if (ShowSelectTCPPortDlg(port))
            Set(L"edtTCPPort", port);
    }

    static std::vector<Field> Rows()
    {
        return {{.Name = L"edtComputerName",
                 .Label = L"Адрес:",
                 .Type = Kind::Text,
                 .Bound = Shown(L"IPAddress", [](const D& driver) { return Value(driver.Get_IPAddress()); }),
                 .Anchors = AnchorLeft | AnchorTop | AnchorRight,
                 .Hint = L"IP-адрес или имя компьютера",
                 .LabelBeside = true},
                {.Name = L"edtTCPPort",
                 .Label = L"Порт TCP:",
                 .Type = Kind::Digits,
                 .Bound = Shown(L"TCPPort", [](const D& driver) { return Value(driver.Get_TCPPort()); }),
                 .OnClick = [](Page& page) { static_cast<TCPSocketParamsPage&>(page).ChoosePort(); },
                 .Browse = L"...",
                 .BrowseHint = L"Выбрать из списка...",
                 .Hint = L"Значение TCP порта",
                 .LabelBeside = true},
                {.Name = L"edtTimeout",
                 .Label = L"Таймаут:",
                 .Type = Kind::Digits,
                 .Bound = Shown(L"Timeout", [](const D& driver) { return Value(driver.Get_Timeout()); }),
                 .LabelBeside = true},
                {.Name = L"chkUsePlainTransferMode",
                 .Label = L"Использовать простой режим обмена",
                 .Type = Kind::Check,
                 .Bound = Shown(L"PlainTransferMode",
                                [](const D& driver) { return Value(driver.Get_PlainTransferMode() != 0); })},
                {.Name = L"chkUseTLS", .Label = L"Использовать TLS/SSL", .Type = Kind::Check}};
    }
};

// The serial ports that the local PPP service serves, each reached through a local TCP port of its own.
class PPPParamsPage final : public ConnectionPage
{
public:
    PPPParamsPage()
        : ConnectionPage(
              L"PPP",
              {{.Name = L"edtTimeout", .Label = L"Таймаут:", .Type = Kind::Digits, .LabelBeside = true},
               {.Name = L"cbbComNumber",
                .Label = L"COM порт:",
                .Type = Kind::DropDown,
                .OnClick = [](Page& page) { static_cast<PPPParamsPage&>(page).ShowAddress(); },
                .LabelBeside = true},
               {.Name = L"chkPlainTransferMode", .Label = L"Простой протокол обмена", .Type = Kind::Check},
               {.Name = L"lblInfo", .Label = L"Настройки на вкладке \"доп. параметры\" - \"PPP\"", .Type = Kind::Note},
               // One line each, filled in by the page.
               {.Name = L"lblMessage", .Label = L" ", .Type = Kind::Note},
               {.Name = L"lblIPInfo", .Label = L" ", .Type = Kind::Note}},
              PppConnection, L"Подключение PPP", {})
    {
    }

    void UpdatePage() override
    {
        const D& driver = GetDriver();
        Set(L"edtTimeout", driver.Get_Timeout());
        Set(L"chkPlainTransferMode", driver.Get_PlainTransferMode() != 0);
        const HWND ports = Control(L"cbbComNumber");
        SendMessageW(ports, CB_RESETCONTENT, 0, 0);
        SetText(Control(L"lblIPInfo"), L"");
        FParams = {};

        const std::wstring fileName = GetPPPServiceConfigFileName();
        if (fileName.empty())
            return SetText(Control(L"lblMessage"), GetRes(L"Не найдена служба tavrin"));
        if (!FileExists(fileName))
            return SetText(Control(L"lblMessage"), GetRes(L"Файл конфигурации еще не создан"));
        SetText(Control(L"lblMessage"), L"");
        FParams.ReadFromFile(fileName);
        int selected = -1;
        for (const TPPPDevice& device : FParams.Devices)
        {
            const std::wstring name = L"COM" + IntToStr(device.ComNumber);
            const auto item = SendMessageW(ports, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
            SendMessageW(ports, CB_SETITEMDATA, static_cast<WPARAM>(item), device.ComNumber);
            if (selected < 0 && device.ComNumber == driver.Get_ComNumber())
                selected = static_cast<int>(item);
        }
        if (FParams.Devices.empty())
            return;
        SendMessageW(ports, CB_SETCURSEL, static_cast<WPARAM>(std::max(selected, 0)), 0);
        ShowAddress();
    }

    void UpdateObject() override
    {
        const D& driver = GetDriver();
        driver.Set_ComNumber(SelectedPort().value_or(1));
        driver.Set_PlainTransferMode(std::get<bool>(Get(L"chkPlainTransferMode")) ? 1 : 0);
        driver.Set_Timeout(std::get<int>(Get(L"edtTimeout")));
    }

private:
    std::optional<int> SelectedPort() const
    {
        const HWND ports = Control(L"cbbComNumber");
        const auto selected = SendMessageW(ports, CB_GETCURSEL, 0, 0);
        if (selected == CB_ERR)
            return std::nullopt;
        return static_cast<int>(SendMessageW(ports, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
    }

    void ShowAddress()
    {
        std::wstring address;
        if (const std::optional<int> port = SelectedPort())
            address = L"127.0.0.1:" + IntToStr(FParams.GetTCPPortByComNumber(*port).value_or(0));
        SetText(Control(L"lblIPInfo"), address);
    }

    TPPPServiceSettings FParams;
};

} // namespace

std::unique_ptr<TParamPage> MakeSerialParamsPage()
{
    return std::make_unique<ConnectionPage>(
        L"Локально", std::vector<Field>{ComNumberField(), BaudRateField(), TimeoutField()}, LocalConnection,
        L"Тип подключения \"Локально\" используется", L"для локального подключения к ККТ через COM-порт");
}

std::unique_ptr<TParamPage> MakeTCPParamsPage()
{
    return std::make_unique<TCPParamsPage>();
}

std::unique_ptr<TParamPage> MakeDCOMParamsPage()
{
    return std::make_unique<ConnectionPage>(
        L"DCOM",
        std::vector<Field>{BaudRateField(),
                           ComNumberField(),
                           TimeoutField(),
                           {.Name = L"edtComputerName",
                            .Label = L"Компьютер:",
                            .Type = Kind::Text,
                            .Bound = Bind(L"ComputerName", &D::Get_ComputerName, &D::Set_ComputerName),
                            // The button offers no choice of computers.
                            .Browse = L"...",
                            .Anchors = AnchorLeft | AnchorTop | AnchorRight,
                            .LabelBeside = true}},
        DcomServerConnection, L"Тип подключения \"DCOM (сервер ККТ)\" используется",
        L"для удаленного подключения через DCOM используя сервер ККТ");
}

std::unique_ptr<TParamPage> MakeTCPSocketParamsPage()
{
    return std::make_unique<TCPSocketParamsPage>();
}

std::unique_ptr<TParamPage> MakePPPParamsPage()
{
    return std::make_unique<PPPParamsPage>();
}

} // namespace tovex::ui
