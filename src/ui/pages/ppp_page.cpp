// The PPP service page: the settings of the service that links registers over PPP (its devices, one per COM port),
// the service's state and restart, and the register's own PPP mode and SOCKS server, written into its tables.
#include "devicelink/ip_address.h"
#include "devicelink/ppp_settings.h"
#include "devicelink/service_manager.h"
#include "foundation/translation.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "ui/kit/buttons.h"
#include "ui/kit/list.h"
#include "ui/pages/integration_pages.h"
#include "ui/pages/ppp_device_dialog.h"

#include <commctrl.h>

namespace tovex::ui
{
namespace
{

using D = DriverClient;

constexpr UINT_PTR StateTimer = 1;
constexpr UINT StatePeriod = 500;  // ms
constexpr int DevicesHeight = 140; // pixels at 96 DPI

// Where AddAuto begins to look for a free service port, and the port at which the register listens.
constexpr int FirstServicePort = 7700;
constexpr int RegisterPort = 7778;

// The register's tables, all in row 1.
constexpr int NetworkTable = 21;
constexpr int PPPModeField = 1;
constexpr int SocksTable = 16;
constexpr int SocksOnField = 19;
constexpr int SocksAddressField = 20; // and the three after it, one for each number of the address
constexpr int SocksPortField = 24;
constexpr int SocksPort = 1080;

enum PPPMode
{
    PPPOff = 0,
    PPPOverRS232 = 1,
    PPPOverUSBVCOM = 3,
};

void PumpMessages()
{
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// The hourglass for the life of the scope.
class Hourglass
{
public:
    Hourglass() : FCursor(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
    ~Hourglass() { SetCursor(FCursor); }

private:
    HCURSOR FCursor;
};

class PPPPage final : public TParamPage
{
public:
    PPPPage()
        : TParamPage(L"PPP",
                     {{.Name = L"lblMessage", .Label = L" ", .Type = Kind::Note},
                      {.Name = L"lbl2", .Label = L"Настройки службы tavrin", .Type = Kind::Note},
                      {.Name = L"chkLogEnabled", .Label = L"Вести лог"},
                      {.Name = L"chkAddFirewallRule", .Label = L"Добавлять правила для брандмауэра для TCP портов"},
                      {.Name = L"btnStartService",
                       .Label = L"Запустить службу",
                       .Type = Kind::Button,
                       .OnClick = [](Page& page) { static_cast<PPPPage&>(page).StartOrStop(true); }},
                      {.Name = L"btnStopService",
                       .Label = L"Остановить службу",
                       .Type = Kind::Button,
                       .OnClick = [](Page& page) { static_cast<PPPPage&>(page).StartOrStop(false); },
                       .SameLine = true},
                      {.Name = L"lblM", .Label = L"Настройки PPP устройств", .Type = Kind::Note},
                      {.Name = L"lvDevices",
                       .Type = Kind::List,
                       .Min = DevicesHeight,
                       .Anchors = AnchorLeft | AnchorTop | AnchorRight,
                       .Columns = {{Translatable(L"COM порт"), 70},
                                   {Translatable(L"Порт сервера"), 90},
                                   {Translatable(L"Порт ККТ"), 90},
                                   {Translatable(L"SOCKS порт"), 90},
                                   {Translatable(L"IP хоста"), 90},
                                   {Translatable(L"IP ККТ"), 90}}},
                      {.Name = L"btnAddDevice",
                       .Label = L"Добавить устройство автоматически",
                       .Type = Kind::Button,
                       .OnClick = [](Page& page) { static_cast<PPPPage&>(page).AddDevice(); }},
                      {.Name = L"btnDeleteDevice",
                       .Label = L"Удалить устройство",
                       .Type = Kind::Button,
                       .OnClick = [](Page& page) { static_cast<PPPPage&>(page).DeleteDevice(); },
                       .SameLine = true},
                      {.Name = L"btnApplyChanges",
                       .Label = L"Применить изменения и перезапустить службу",
                       .Type = Kind::Button,
                       .OnClick = [](Page& page) { static_cast<PPPPage&>(page).Apply(); }},
                      {.Name = L"btnSetPPPRs232",
                       .Label = L"Перевести устройство в режим PPP (RS-232)",
                       .Type = Kind::Button,
                       .OnClick = [](Page& page) { static_cast<PPPPage&>(page).SetMode(PPPOverRS232); }},
                      {.Name = L"btnSetPPPVCOM",
                       .Label = L"Перевести устройство в режим PPP (USB VCOM)",
                       .Type = Kind::Button,
                       .OnClick = [](Page& page) { static_cast<PPPPage&>(page).SetMode(PPPOverUSBVCOM); }},
                      {.Name = L"btnResetPPP",
                       .Label = L"Выключить режим PPP в устройстве",
                       .Type = Kind::Button,
                       .OnClick = [](Page& page) { static_cast<PPPPage&>(page).SetMode(PPPOff); }}})
    {
    }

    // The page keeps the service's settings itself, through its own buttons.
    void UpdatePage() override {}
    void UpdateObject() override {}
    void SetDefaults() override {}

private:
    void Created() override
    {
        ShowState();
        SetTimer(Handle(), StateTimer, StatePeriod, nullptr);
    }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message)
        {
        case WM_TIMER:
            if (wParam != StateTimer)
                break;
            ShowState();
            return 0;
        case WM_SHOWWINDOW:
            if (wParam != FALSE)
                Shown();
            break;
        case WM_WINDOWPOSCHANGED:
            if ((reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW) != 0)
                Shown();
            break;
        case WM_DESTROY:
            KillTimer(Handle(), StateTimer);
            break;
        default:
            break;
        }
        return TParamPage::HandleMessage(message, wParam, lParam);
    }

    // Each time the page comes into view it reads the service's settings file again.
    void Shown()
    {
        if (!GetServiceExecutablePath(PPPServiceName).empty())
            SetText(Control(L"lblMessage"), L"");
        if (const std::wstring file = GetPPPServiceConfigFileName(); !file.empty() && FileExists(file))
            FParams.ReadFromFile(file);
        ShowList();
    }

    void ShowList()
    {
        Set(L"chkLogEnabled", FParams.Log);
        Set(L"chkAddFirewallRule", FParams.AddFirewallRule);
        std::vector<std::vector<std::wstring>> rows;
        std::vector<LPARAM> numbers;
        for (const TPPPDevice& device : FParams.Devices)
        {
            rows.push_back({L"COM" + IntToStr(device.ComNumber), IntToStr(device.TCPPort), IntToStr(device.TCPPortKKT),
                            IntToStr(device.SocksPort), device.IP, device.IPKKT});
            numbers.push_back(device.ComNumber);
        }
        SetListRows(Control(L"lvDevices"), rows, numbers);
    }

    void ShowState()
    {
        const bool installed = ServiceInstalled(PPPServiceName);
        const bool running = installed && ServiceRunning(PPPServiceName);
        Enable(L"btnStartService", installed && !running);
        Enable(L"btnStopService", installed && running);
        for (const wchar_t* button : {L"btnApplyChanges", L"btnAddDevice", L"btnDeleteDevice"})
            Enable(button, installed);
        SetText(Control(L"lblMessage"), GetRes(!installed ? L"Служба не установлена"
                                               : running  ? L"Служба запущена"
                                                          : L"Служба остановлена"));
    }

    void StartOrStop(bool start)
    {
        const Hourglass wait;
        if (start)
            ServiceStart(PPPServiceName);
        else
            ServiceStop(PPPServiceName);
    }

    // A port, TCP port or address that another device uses already raises, and nothing is added or written.
    void AddDevice()
    {
        int comNumber = GetDriver().Get_ComNumber();
        bool setupSocks = false;
        if (!ShowAddPPPDeviceDlg(GetAncestor(Handle(), GA_ROOT), comNumber, setupSocks))
            return;
        FParams.AddAuto(comNumber, FirstServicePort, RegisterPort);
        // The register reaches its SOCKS server at the service's end of the link.
        if (setupSocks && !FParams.Devices.empty())
            WriteSocks(FParams.Devices.back().IPKKT);
        ShowList();
    }

    void DeleteDevice()
    {
        const int row = SelectedListRow(Control(L"lvDevices"));
        if (row >= 0 && static_cast<std::size_t>(row) < FParams.Devices.size())
            FParams.Devices.erase(FParams.Devices.begin() + row);
        ShowList();
    }

    void Apply()
    {
        FParams.Log = std::get<bool>(Get(L"chkLogEnabled"));
        FParams.AddFirewallRule = std::get<bool>(Get(L"chkAddFirewallRule"));
        FParams.SaveToFile(GetPPPServiceConfigFileName());
        {
            const Hourglass wait;
            PumpMessages();
            // A service that is not running refuses to stop; it is only started then.
            if (ServiceRunning(PPPServiceName))
                ServiceStop(PPPServiceName);
            ServiceStart(PPPServiceName);
        }
        ShowMessage(Handle(), GetRes(L"Изменения сохранены"));
    }

    void SetMode(PPPMode mode)
    {
        WriteField(NetworkTable, PPPModeField, mode);
        ShowMessage(Handle(), GetRes(L"Параметры успешно записаны") + L"\r\n" +
                                  GetRes(L"Перезагрузите ККТ для вступления в силу"));
    }

    // Stops at the first write that the register refuses.
    void WriteSocks(const std::wstring& address)
    {
        const std::uint32_t ip = StrToIPv4(address);
        WriteField(SocksTable, SocksOnField, 1);
        for (int part = 0; part < 4; ++part)
            WriteField(SocksTable, SocksAddressField + part, static_cast<int>((ip >> (24 - 8 * part)) & 0xFF));
        WriteField(SocksTable, SocksPortField, SocksPort);
    }

    // With the page's buttons off and the port locked for this client while it lasts.
    void WriteField(int table, int field, int value)
    {
        const D& driver = GetDriver();
        const ButtonsOff off(Handle());
        driver.LockPort();
        try
        {
            driver.Set_TableNumber(table);
            driver.Set_RowNumber(1);
            driver.Set_FieldNumber(field);
            driver.Set_ValueOfFieldInteger(value);
            Check(driver.WriteTable());
        }
        catch (...)
        {
            driver.UnlockPort();
            throw;
        }
        driver.UnlockPort();
    }

    TPPPServiceSettings FParams;
};

} // namespace

std::unique_ptr<TParamPage> MakePPPPage()
{
    return std::make_unique<PPPPage>();
}

} // namespace tovex::ui
