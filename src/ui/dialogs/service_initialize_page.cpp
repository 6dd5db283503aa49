#include "foundation/translation.h"
#include "platform/clock.h"
#include "platform/com.h"
#include "platform/format.h"
#include "platform/scope.h"
#include "ui/dialogs/service_pages.h"
#include "ui/kit/buttons.h"
#include "ui/pages/list_items.h"

namespace tovex::ui
{
namespace
{

// Results after which the device's mode is still worth showing: the command is not supported in this mode or
// sub-mode.
constexpr int NotInThisMode = 114;
constexpr int NotInThisSubMode = 115;

constexpr int LocalSerialPort = 0;
constexpr int FastestBaudRate = 6; // 115200 baud
constexpr int ModelIdParam = 32;
// This model tells the interface in use in its status, which the exchange parameters are then read for.
constexpr int ModelThatReportsItsPort = 19;

// Eight lines of the state.
constexpr int StateHeight = 120;

constexpr UINT_PTR ClockTimer = 1;
constexpr UINT ClockInterval = 1000;

// Every line at once, so that the memo is drawn once.
void SetLines(HWND memo, const std::vector<std::wstring>& lines)
{
    std::wstring text;
    for (const std::wstring& line : lines)
        text += (text.empty() ? L"" : L"\r\n") + line;
    SetText(memo, text);
}

} // namespace

TfmServiceInitialize::TfmServiceInitialize()
    : TParamPage(L"Инициализация ФР",
                 {{.Name = L"edtPassword",
                   .Label = L"Пароль:",
                   .Type = Kind::Edit,
                   .Bound = Bind(L"Password", &DriverClient::Get_Password, &DriverClient::Set_Password),
                   .Masked = true},
                  {.Name = L"btnTechInit",
                   .Label = L"01. Технологическое обнуление",
                   .Type = Kind::Button,
                   .OnClick = [this](Page&) { TechInit(); }},
                  {.Name = L"btnSetMaxBaudrate",
                   .Label = L"02. Установить макс. скорость",
                   .Type = Kind::Button,
                   .OnClick = [this](Page&) { SetMaxBaudrate(); }},
                  {.Name = L"lblMaxSpeed", .Label = L" ", .Type = Kind::Note, .SameLine = true},
                  {.Name = L"btnSetDateTime",
                   .Label = L"03. Установить текущие дату и время",
                   .Type = Kind::Button,
                   .OnClick = [this](Page&) { SetDateTime(); }},
                  {.Name = L"lblDateTime", .Label = L" ", .Type = Kind::Note, .SameLine = true},
                  {.Name = L"memState",
                   .Type = Kind::Memo,
                   .Min = StateHeight,
                   .Anchors = AnchorLeft | AnchorTop | AnchorRight | AnchorBottom},
                  {.Name = L"btnUpdateState",
                   .Label = L"Обновить состояние",
                   .Type = Kind::Button,
                   .OnClick = [this](Page&) { UpdateECRState(); },
                   .Anchors = AnchorLeft | AnchorBottom},
                  {.Name = L"edtResult",
                   .Label = L"",
                   .Type = Kind::Text,
                   .Anchors = AnchorLeft | AnchorRight | AnchorBottom}})
{
}

void TfmServiceInitialize::Created()
{
    Set(L"edtPassword", 0);
    SetLines(Control(L"memState"), {GetRes(L"Состояние ФР:")});
    SendMessageW(Control(L"edtResult"), EM_SETREADONLY, TRUE, 0);
    Set(L"lblMaxSpeed", std::wstring());
    ShowClock();
    SetTimer(Handle(), ClockTimer, ClockInterval, nullptr);
}

LRESULT TfmServiceInitialize::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == ClockTimer)
    {
        ShowClock();
        return 0;
    }
    if (message == WM_DESTROY)
        KillTimer(Handle(), ClockTimer);
    return TParamPage::HandleMessage(message, wParam, lParam);
}

void TfmServiceInitialize::ShowClock()
{
    const DateTime now = Now();
    Set(L"lblDateTime", DateToStr(now) + L"  " + TimeToStr(now));
}

void TfmServiceInitialize::UpdatePage()
{
    TParamPage::UpdatePage();
    Enable(L"btnSetMaxBaudrate", GetDriver().Get_ConnectionType() == LocalSerialPort);
    Set(L"lblMaxSpeed", std::wstring());
}

void TfmServiceInitialize::ClearPage()
{
    SetText(Control(L"edtResult"), L"");
    SetLines(Control(L"memState"), {GetRes(L"Состояние ККТ") + L":"});
}

bool TfmServiceInitialize::Report(bool refreshState)
{
    const DriverClient& driver = GetDriver();
    const int code = driver.Get_ResultCode();
    SetText(Control(L"edtResult"), Format(GetRes(L"Результат: %d, %s "), code, driver.Get_ResultCodeDescription()));
    if (refreshState && (code == 0 || code == NotInThisMode || code == NotInThisSubMode))
        UpdateECRState();
    return code == 0;
}

void TfmServiceInitialize::UpdateECRState()
{
    const DriverClient& driver = GetDriver();
    std::vector<std::wstring> lines{GetRes(L"Состояние ККТ") + L":"};
    if (driver.GetECRStatus() == 0)
    {
        lines.push_back(GetRes(L"Режим") + L":");
        lines.push_back(Format(L"  %d, %s", driver.Get_ECRMode(), driver.Get_ECRModeDescription()));
        lines.push_back(GetRes(L"Подрежим") + L":");
        lines.push_back(Format(L"  %d, %s", driver.Get_ECRAdvancedMode(), driver.Get_ECRAdvancedModeDescription()));
    }
    else
        lines.push_back(Format(L"%d, %s", driver.Get_ResultCode(), driver.Get_ResultCodeDescription()));
    SetLines(Control(L"memState"), lines);
}

void TfmServiceInitialize::TechInit()
{
    const DriverClient& driver = GetDriver();
    ClearPage();
    const ButtonsOff off(Handle());
    driver.ResetSettings();
    if (Report(false))
    {
        UpdateECRState();
        driver.Disconnect();
    }
}

void TfmServiceInitialize::SetDateTime()
{
    const DriverClient& driver = GetDriver();
    ClearPage();
    const ButtonsOff off(Handle());
    UpdateObject();
    // One date for both steps, also when midnight passes between them.
    const DateTime today = Now().DateOnly();
    driver.Set_Date(today);
    driver.SetDate();
    if (!Report(true))
        return;
    driver.Set_Date(today);
    driver.ConfirmDate();
    if (!Report(true))
        return;
    driver.Set_Time(Now());
    driver.SetTime();
    Report(true);
}

void TfmServiceInitialize::SetMaxBaudrate()
{
    const DriverClient& driver = GetDriver();
    ClearPage();
    Set(L"lblMaxSpeed", std::wstring());
    const ButtonsOff off(Handle());
    // Reading the exchange parameters brings the device's time-out into the driver object.
    const ScopeExit restoreTimeout([&driver, timeout = driver.Get_Timeout()] { driver.Set_Timeout(timeout); });
    driver.Connect();
    if (!Report(true))
        return;
    driver.Set_ModelParamNumber(ModelIdParam);
    Check(driver.ReadModelParamValue());
    if (driver.Get_ModelParamValue().AsInteger() == ModelThatReportsItsPort)
        Check(driver.GetECRStatus());
    else
        driver.Set_PortNumber(0);
    Check(driver.GetExchangeParam());
    const int baudRate = driver.Get_BaudRate();
    driver.Set_BaudRate(FastestBaudRate);
    driver.SetExchangeParam();
    if (Report(false))
    {
        const int code = driver.Get_BaudRate();
        const auto& rates = BaudRateItems();
        const std::wstring baud = code >= 0 && code < static_cast<int>(rates.size())
                                      ? std::wstring(rates[static_cast<std::size_t>(code)])
                                      : std::to_wstring(code);
        Set(L"lblMaxSpeed", GetRes(L"Уст. ") + baud);
    }
    else
        driver.Set_BaudRate(baudRate);
    driver.Disconnect();
    UpdateECRState();
    // The new speed becomes the stored setting.
    driver.SaveParams();
    driver.Disconnect();
}

} // namespace tovex::ui
