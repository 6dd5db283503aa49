#include "ui/propertypage/device_search.h"

#include "foundation/translation.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "ui/kit/list.h"
#include "ui/kit/visual_styles.h"

#include <commctrl.h>

namespace tovex::ui
{
namespace
{

using D = DriverClient;

// The serial dialog at 96 DPI: the list at the left, the buttons in a column at the right.
constexpr int Width = 480;
constexpr int Height = 300;
constexpr int ButtonWidth = 100;
constexpr int ButtonHeight = 25;
constexpr int ButtonLeft = Width - 8 - ButtonWidth;
constexpr int ListRight = ButtonLeft - 8;

constexpr UINT_PTR TimerId = 1;
constexpr UINT TimerPeriod = 50; // ms
// Tells the network dialog's window that a device was found.
constexpr UINT FoundMessage = WM_APP + 1;

constexpr int PppConnection = 7;
constexpr int DefaultSearchTimeout = 200; // ms

const std::vector<Column>& SerialColumns()
{
    static const std::vector<Column> columns{
        {Translatable(L"Порт"), 80}, {Translatable(L"Скорость"), 80, Align::Centre}, {Translatable(L"Название")}};
    return columns;
}

const std::vector<Column>& NetworkColumns()
{
    static const std::vector<Column> columns{
        {Translatable(L"Зав.Номер"), 120}, {Translatable(L"IP адрес"), 160}, {Translatable(L"Порт")}};
    return columns;
}

// Runs with the port list's lock held.
template <class Body>
void Locked(TSearchPorts& ports, Body&& body)
{
    ports.Lock();
    try
    {
        body();
    }
    catch (...)
    {
        ports.Unlock();
        throw;
    }
    ports.Unlock();
}

void Pump()
{
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

std::wstring AddressOf(const TTCPSearchRec& record)
{
    return record.IsIPv6() ? record.IPV6A : record.IP;
}

// The OK and Cancel buttons at the dialog's bottom right.
void AddCloseButtons(Dialog& dialog, int width, int height, std::wstring_view ok)
{
    constexpr int buttonWidth = 75;
    const int top = height - 8 - ButtonHeight;
    dialog.AddControl(WC_BUTTONW, ok, BS_DEFPUSHBUTTON | WS_TABSTOP,
                      {width - 16 - 2 * buttonWidth, top, width - 16 - buttonWidth, top + ButtonHeight},
                      AnchorRight | AnchorBottom, IDOK);
    dialog.AddControl(WC_BUTTONW, GetRes(L"Отмена"), BS_PUSHBUTTON | WS_TABSTOP,
                      {width - 8 - buttonWidth, top, width - 8, top + ButtonHeight}, AnchorRight | AnchorBottom,
                      IDCANCEL);
}

} // namespace

// The serial search dialog.

TfmDeviceSearch::TfmDeviceSearch(DriverClient driver, int connectionType, TDeviceSearch::PortLister ports)
    : Dialog(L"Поиск оборудования", Width, Height), FDriver(std::move(driver)), FConnectionType(connectionType),
      FSearch(false, false, std::move(ports))
{
    SetWindowLongPtrW(Handle(), GWL_STYLE, GetWindowLongPtrW(Handle(), GWL_STYLE) & ~(WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    FList = AddControl(WC_LISTVIEWW, L"", ListStyle, {8, 8, ListRight, Height - 8},
                       AnchorLeft | AnchorTop | AnchorRight | AnchorBottom, ListId);
    SetUpList(FList, SerialColumns(), true);
    const auto button = [this](std::wstring_view caption, int top, int id, DWORD style, unsigned anchors) {
        return AddControl(WC_BUTTONW, GetRes(caption), style | WS_TABSTOP,
                          {ButtonLeft, top, ButtonLeft + ButtonWidth, top + ButtonHeight}, anchors, id);
    };
    constexpr unsigned top = AnchorRight | AnchorTop;
    constexpr unsigned bottom = AnchorRight | AnchorBottom;
    button(Translatable(L"Начать"), 8, StartId, BS_PUSHBUTTON, top);
    EnableWindow(button(Translatable(L"Остановить"), 40, StopId, BS_PUSHBUTTON, top), FALSE);
    button(Translatable(L"Настройка"), 72, SettingsId, BS_PUSHBUTTON, top);
    EnableWindow(button(L"OK", Height - 8 - 2 * ButtonHeight - 8, IDOK, BS_DEFPUSHBUTTON, bottom), FALSE);
    button(Translatable(L"Отмена"), Height - 8 - ButtonHeight, IDCANCEL, BS_PUSHBUTTON, bottom);
    FillList();
    FBaudRate = FDriver.Get_BaudRate();
    FPortNumber = FDriver.Get_ComNumber();
    FDefSysPassword = FDriver.Get_SysAdminPassword();
}

TfmDeviceSearch::~TfmDeviceSearch()
{
    if (FTimer)
        KillTimer(Handle(), TimerId);
    FSearch.Stop();
}

void TfmDeviceSearch::FillList()
{
    FUpdate = true;
    Locked(FSearch.Ports(), [this] {
        SendMessageW(FList, LVM_DELETEALLITEMS, 0, 0);
        AddListRow(FList, {GetRes(L"Все")}, 0);
        CheckListRow(FList, 0, true);
        TSearchPorts& ports = FSearch.Ports();
        for (std::size_t index = 0; index < ports.Count(); ++index)
        {
            TSearchPort& port = ports.Items(index);
            port.ConnectionType = FConnectionType;
            // The PPP service takes a single speed.
            port.NoBaudrate = FConnectionType == PppConnection;
            const TSearchPortRec data = port.GetData();
            AddListRow(FList, {data.PortName, L"", data.FriendlyName}, port.ID());
            CheckListRow(FList, ListRowCount(FList) - 1, true);
        }
    });
    FUpdate = false;
}

void TfmDeviceSearch::Show(HWND owner)
{
    FSaveTimeout = FDriver.Get_Timeout();
    FTimer = SetTimer(Handle(), TimerId, TimerPeriod, nullptr) != 0;
    if (FDriver.Get_AutoStartSearch())
        PostMessageW(Handle(), WM_COMMAND, MAKEWPARAM(StartId, BN_CLICKED), 0);
    ShowModal(owner);
    if (FTimer)
        KillTimer(Handle(), TimerId);
    FTimer = false;
    FDriver.Set_BaudRate(FBaudRate);
    FDriver.Set_ComNumber(FPortNumber);
    FDriver.Set_SysAdminPassword(FDefSysPassword);
}

void TfmDeviceSearch::Focus(int id)
{
    const HWND button = Button(id);
    if (IsWindowVisible(button) && IsWindowEnabled(button))
        SetFocus(button);
}

void TfmDeviceSearch::Start()
{
    const bool suspended = FDriver.Get_OFDExchangeSuspended();
    FDriver.Set_OFDExchangeSuspended(true);
    try
    {
        FSearch.Stop();
        Locked(FSearch.Ports(), [this] {
            for (int row = 1; row < ListRowCount(FList); ++row)
                if (TSearchPort* port = FSearch.Ports().ItemByID(static_cast<int>(ListRowData(FList, row))))
                    port->Selected = ListRowChecked(FList, row);
        });
        FDeviceFound = false;
        for (const int id : {StartId, static_cast<int>(IDOK), SettingsId})
            EnableWindow(Button(id), FALSE);
        EnableWindow(Button(StopId), TRUE);
        FSaveTimeout = FDriver.Get_Timeout();
        FSearch.Start();
        Focus(StopId);
        UpdateItems();
        FTimer = SetTimer(Handle(), TimerId, TimerPeriod, nullptr) != 0;
    }
    catch (...)
    {
        FDriver.Set_OFDExchangeSuspended(suspended);
        throw;
    }
    FDriver.Set_OFDExchangeSuspended(suspended);
}

void TfmDeviceSearch::Tick()
{
    try
    {
        if (FSearch.GetCompleted())
        {
            EnableWindow(Button(StopId), FALSE);
            EnableWindow(Button(StartId), TRUE);
            EnableWindow(Button(SettingsId), TRUE);
            Focus(StartId);
            if (FTimer)
                KillTimer(Handle(), TimerId);
            FTimer = false;
            FDriver.Set_Timeout(FSaveTimeout);
        }
        UpdateItems();
    }
    catch (...)
    {
        if (FTimer)
            KillTimer(Handle(), TimerId);
        FTimer = false;
        throw;
    }
}

void TfmDeviceSearch::UpdateItems()
{
    bool foundNow = false;
    Locked(FSearch.Ports(), [&] {
        for (int row = 1; row < ListRowCount(FList); ++row)
        {
            TSearchPort* port = FSearch.Ports().ItemByID(static_cast<int>(ListRowData(FList, row)));
            if (port == nullptr)
                continue;
            const std::wstring speed = port->GetBaudRateText();
            if (!SameText(ListCell(FList, row, 1), speed))
                SetListCell(FList, row, 1, speed);
            const std::wstring text = port->GetText();
            if (!SameText(ListCell(FList, row, 2), text))
                SetListCell(FList, row, 2, text);
            if (port->DeviceFound() && !FDeviceFound)
            {
                FDeviceFound = true;
                foundNow = true;
                SelectListRow(FList, row);
                EnableWindow(Button(IDOK), TRUE);
                SetFocus(FList);
            }
        }
    });
    if (foundNow)
        Pump();
}

void TfmDeviceSearch::StopSearch()
{
    EnableWindow(Button(StopId), FALSE);
    FSearch.Stop();
    Tick();
}

void TfmDeviceSearch::TakeOver()
{
    const int row = SelectedListRow(FList);
    if (row < 0)
        return;
    const auto id = static_cast<int>(ListRowData(FList, row));
    if (id == 0)
        return;
    bool copied = false;
    Locked(FSearch.Ports(), [&] {
        const TSearchPort* port = FSearch.Ports().ItemByID(id);
        if (port == nullptr || !port->DeviceFound())
            return;
        FBaudRate = port->BaudRate();
        FPortNumber = port->GetData().PortNumber;
        FDefSysPassword = port->DefSysPassword();
        copied = true;
    });
    if (!copied)
        return;
    EnableWindow(Button(StopId), FALSE);
    FSearch.Stop();
    Close(IDOK);
}

void TfmDeviceSearch::CheckAll(int row)
{
    if (FUpdate || row != 0)
        return;
    FUpdate = true;
    const bool checked = ListRowChecked(FList, 0);
    for (int other = 1; other < ListRowCount(FList); ++other)
        CheckListRow(FList, other, checked);
    FUpdate = false;
}

void TfmDeviceSearch::OnOK()
{
    // Enter in the list takes its device over; the OK button itself closes as Cancel does.
    if (GetFocus() == FList)
    {
        TakeOver();
        return;
    }
    OnCancel();
}

void TfmDeviceSearch::OnCancel()
{
    FSearch.Stop();
    Close(IDCANCEL);
}

void TfmDeviceSearch::OnCommand(int id, int code, HWND /*control*/)
{
    if (code != BN_CLICKED)
        return;
    if (id == StartId)
        Start();
    else if (id == StopId)
        StopSearch();
    else if (id == SettingsId)
        ShowSearchSettingsDlg(Handle(), FDriver);
}

LRESULT TfmDeviceSearch::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == TimerId)
    {
        Tick();
        return 0;
    }
    if (message == WM_NOTIFY)
    {
        const auto& notification = *reinterpret_cast<const NMHDR*>(lParam);
        ListEvent event{};
        int row = -1;
        if (notification.hwndFrom == FList && ListEventOf(notification, event, row))
        {
            if (event == ListEvent::Changed)
                CheckAll(row);
            // A double-click on the row "Все" takes nothing over.
            else if (!FUpdate && FocusedListRow(FList) != 0)
                TakeOver();
        }
        return 0;
    }
    return Dialog::HandleMessage(message, wParam, lParam);
}

void ShowFindDlg(HWND parent, const DriverClient& driver, int connectionType)
{
    TfmDeviceSearch dialog(driver, connectionType);
    dialog.Show(parent);
}

// The network search dialog.

TfmDeviceSearchTCP::TfmDeviceSearchTCP(DriverClient driver, int port)
    : Dialog(L"Поиск оборудования (TCP)", Width, Height), FDriver(std::move(driver)), FSearch(port)
{
    SetWindowLongPtrW(Handle(), GWL_STYLE, GetWindowLongPtrW(Handle(), GWL_STYLE) & ~(WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    FList = AddControl(WC_LISTVIEWW, L"", ListStyle, {8, 8, Width - 8, Height - 16 - ButtonHeight},
                       AnchorLeft | AnchorTop | AnchorRight | AnchorBottom, ListId);
    SetUpList(FList, NetworkColumns(), false);
    AddCloseButtons(*this, Width, Height, L"ОК");
    EnableWindow(GetDlgItem(Handle(), IDOK), FALSE);
    // The finds come on the listeners' threads; the window's thread adds them.
    const HWND window = Handle();
    FSearch.OnFound = [this, window](const TTCPSearchRec& record) {
        {
            const std::scoped_lock lock(FLock);
            FArrived.push_back(record);
        }
        PostMessageW(window, FoundMessage, 0, 0);
    };
    FSearch.Start();
}

TfmDeviceSearchTCP::~TfmDeviceSearchTCP()
{
    FSearch.Stop();
}

void TfmDeviceSearchTCP::AddFound()
{
    std::deque<TTCPSearchRec> arrived;
    {
        const std::scoped_lock lock(FLock);
        arrived.swap(FArrived);
    }
    for (TTCPSearchRec& record : arrived)
    {
        AddListRow(FList, {record.SN, AddressOf(record), IntToStr(record.port)});
        FItems.push_back(std::move(record));
    }
    EnableOK();
}

void TfmDeviceSearchTCP::EnableOK()
{
    EnableWindow(GetDlgItem(Handle(), IDOK), ListRowCount(FList) > 0 && SelectedListRow(FList) >= 0);
}

void TfmDeviceSearchTCP::TakeOver()
{
    const int row = SelectedListRow(FList);
    if (row < 0 || row >= static_cast<int>(FItems.size()))
        return;
    const TTCPSearchRec& record = FItems[static_cast<std::size_t>(row)];
    FDriver.Set_IPAddress(AddressOf(record));
    FDriver.Set_ComputerName(AddressOf(record));
    FDriver.Set_TCPPort(record.port);
    FSearch.Stop();
    Close(IDOK);
}

void TfmDeviceSearchTCP::OnCancel()
{
    FSearch.Stop();
    Close(IDCANCEL);
}

LRESULT TfmDeviceSearchTCP::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == FoundMessage)
    {
        AddFound();
        return 0;
    }
    if (message == WM_NOTIFY)
    {
        const auto& notification = *reinterpret_cast<const NMHDR*>(lParam);
        ListEvent event{};
        int row = -1;
        if (notification.hwndFrom == FList && ListEventOf(notification, event, row))
        {
            if (event == ListEvent::Changed)
                EnableOK();
            else
                TakeOver();
        }
        return 0;
    }
    return Dialog::HandleMessage(message, wParam, lParam);
}

void ShowFindDlgTCP(HWND parent, const DriverClient& driver)
{
    TfmDeviceSearchTCP dialog(driver);
    dialog.ShowModal(parent);
}

// The search settings, as a dialog and as a page.

namespace
{

std::vector<Field> SearchFields(bool withDefaults, std::function<void(Page&)> setDefaults = {})
{
    std::vector<Field> fields{{.Name = L"edtSearchTimeout",
                               .Label = L"Таймаут поиска, мс:",
                               .Type = Kind::Edit,
                               .Bound = Bind(L"SearchTimeout", &D::Get_SearchTimeout, &D::Set_SearchTimeout)},
                              {.Name = L"chbStartOnShow",
                               .Label = L"Запускать поиск сразу",
                               .Type = Kind::Check,
                               .Bound = Bind(L"AutoStartSearch", &D::Get_AutoStartSearch, &D::Set_AutoStartSearch)}};
    if (withDefaults)
        fields.push_back(
            {.Name = L"btnSetDefaults", .Label = L"По умолчанию", .Type = Kind::Button, .OnClick = setDefaults});
    return fields;
}

class SearchPage final : public TParamPage
{
public:
    SearchPage() : TParamPage(L"Поиск", SearchFields(false)) {}
};

} // namespace

TfmSearchSettings::TfmSearchSettings(DriverClient driver)
    : Dialog(L"Настройки поиска", 100, 100), FDriver(std::move(driver)),
      FRows(L"", SearchFields(true, [](Page& rows) {
                rows.Set(L"edtSearchTimeout", DefaultSearchTimeout);
                rows.Set(L"chbStartOnShow", false);
            }))
{
    SetWindowLongPtrW(Handle(), GWL_STYLE,
                      GetWindowLongPtrW(Handle(), GWL_STYLE) & ~(WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    FRows.Place(Handle());
    ShowWindow(FRows.Handle(), SW_SHOW);
    // The buttons go under the rows, in a client area of the rows' width at least.
    const SIZE rows = FRows.DesignSize();
    const int width = std::max<int>(rows.cx, Scale(180));
    const int height = rows.cy + Scale(ButtonHeight + 8);
    RECT client{};
    GetClientRect(Handle(), &client);
    Grow(width - client.right, height - client.bottom);
    GetClientRect(Handle(), &client);
    AddCloseButtons(*this, MulDiv(client.right, 96, Scale(96)), MulDiv(client.bottom, 96, Scale(96)), L"ОК");
    FRows.Load(FDriver);
}

void TfmSearchSettings::OnOK()
{
    FRows.Store(FDriver);
    FDriver.SaveParams();
    Close(IDOK);
}

void ShowSearchSettingsDlg(HWND parent, const DriverClient& driver)
{
    TfmSearchSettings dialog(driver);
    dialog.ShowModal(parent);
}

std::unique_ptr<TParamPage> MakeSearchPage()
{
    return std::make_unique<SearchPage>();
}

} // namespace tovex::ui
