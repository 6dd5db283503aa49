/*
 * Builds the driver's settings page and wraps it as a COM object that a property frame can host.
 * PropertyPageObject makes the TfmPropertyPage when it is first needed, after SetObjects has
 * supplied a driver, and drops it on Deactivate. Values run from the driver to the controls in
 * UpdatePage and back in DoUpdateObject, which also copies them into the logical device at LDIndex
 * and saves them. Button actions run inside WithButtonsOff, and those that talk to the device
 * release the port through OnThePort. FFilling marks changes made by the code rather than by the
 * user.
 */
#include "ui/propertypage/property_page.h"

#include "foundation/logger.h"
#include "foundation/translation.h"
#include "foundation/version.h"
#include "platform/com_object.h"
#include "platform/exception.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "typelib/driver.h"
#include "ui/dialogs/service_dialog.h"
#include "ui/kit/buttons.h"
#include "ui/kit/visual_styles.h"
#include "ui/pages/params_dialog.h"
#include "ui/propertypage/about_box.h"
#include "ui/propertypage/connection_pages.h"
#include "ui/propertypage/device_search.h"
#include "ui/propertypage/exchange_params_dialog.h"
#include "ui/propertypage/logical_devices_dialog.h"

#include <commctrl.h>
#include <ocidl.h>
#include <prsht.h>

#include <array>

namespace tovex::ui
{
namespace
{

constexpr TLogger Logger(L"TfmPropertyPage");
// The title of the page's message boxes.
constexpr wchar_t BoxTitle[] = L"Rudovad IVA";

// One line of the connection drop-down. Type is attached to the line as item data, so the rest of
// the page works with type codes and not with list positions.
struct ConnectionItem
{
    std::wstring_view Text;
    int Type;
};

// In list order; the texts go through the translation catalogue.
constexpr std::array ConnectionItems{
    ConnectionItem{L"Локально", LocalConnection}, ConnectionItem{L"TCP (сервер ККТ)", TcpServerConnection},
    ConnectionItem{L"DCOM (сервер ККТ)", DcomServerConnection}, ConnectionItem{L"PPP", PppConnection},
    ConnectionItem{L"TCP сокет", TcpSocketConnection}};

// The connection types 3, 4, 5 and 7 (mask B8h) have no device search, and type 3 (mask 08h) no exchange parameters.
constexpr unsigned NoSearch = 0xB8;
constexpr unsigned NoExchangeParams = 0x08;

// Type 5 tests bit 1 << 5 = 0x20, which is in 0xB8 but not in 0x08: no search, but exchange
// parameters. The range check comes first because a shift by a negative count is undefined;
// SelectedType's -1 for "nothing chosen" therefore lies in no mask.
bool InMask(unsigned mask, int type)
{
    return type >= 0 && type < 8 && (mask & (1u << type)) != 0;
}

// As many digits as the largest int has, 2147483647.
constexpr int PasswordDigits = 10;
constexpr int Margin = 8;
constexpr int ColumnGap = 4;
constexpr int DeviceListWidth = 240;

const std::vector<std::wstring_view>& ConnectionTexts()
{
    // Built on the first call and then shared. The views point at string literals, so they stay
    // valid for the life of the program.
    static const std::vector<std::wstring_view> texts = [] {
        std::vector<std::wstring_view> items;
        for (const ConnectionItem& item : ConnectionItems)
            items.push_back(item.Text);
        return items;
    }();
    return texts;
}

// The borderless area in which the connection page shown lies.
class ConnectionPanel final : public Window
{
public:
    ConnectionPanel(HWND parent, const RECT& bounds)
    {
        // WS_EX_CONTROLPARENT lets Tab reach the controls of the pages inside, and WS_CLIPCHILDREN
        // keeps the panel from painting over them.
        CreateHandle(WS_EX_CONTROLPARENT, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, L"", parent, bounds);
    }
};

void ShowPageError(HWND owner, const std::exception& error)
{
    Logger.Error(L"ShowError", error);
    // The box belongs to the top-level window, so the whole frame is blocked while it is open and
    // not just the page within it. Without a window the box has no owner.
    const HWND root = owner != nullptr ? GetAncestor(owner, GA_ROOT) : nullptr;
    MessageBoxW(root, MessageOf(error).c_str(), BoxTitle, MB_OK | MB_ICONERROR);
}

// What a drop-down list shows while it is closed, in device pixels: its field and the frame around it.
int ComboBoxHeight(HWND box)
{
    // -1 asks for the closed field instead of a list item; a field 18 pixels high gives 18 + 6 =
    // 24.
    return static_cast<int>(SendMessageW(box, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0)) + 6;
}

// A child's place in its parent's client area.
RECT ChildBounds(HWND child)
{
    RECT bounds{};
    GetWindowRect(child, &bounds);
    // The rectangle is passed as two points, its corners, so both are converted in one call.
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

} // namespace

// The rows at the left. Besides what the kit does, the page hears about typing in the password and about choices in
// the two drop-downs, which it handles itself.
class TfmPropertyPage::RowsPage final : public Page
{
public:
    RowsPage(TfmPropertyPage& owner, std::vector<Field> fields) : Page(BoxTitle, std::move(fields)), FOwner(owner) {}

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Controls can send notifications while they are being made; until the page is placed
        // these go to the kit alone.
        if (message == WM_COMMAND && Placed())
        {
            const auto control = reinterpret_cast<HWND>(lParam);
            const int code = HIWORD(wParam);
            // The handlers talk to the driver and may raise. An exception must not leave a window
            // procedure, so it is shown here and the message counts as handled.
            try
            {
                if (code == EN_CHANGE && control == Control(L"edtPassword"))
                    return FOwner.PasswordChanged(), 0;
                if (code == CBN_SELCHANGE && control == Control(L"cbConnectionType"))
                    return FOwner.ConnectionTypeChanged(), 0;
                if (code == CBN_SELCHANGE && control == Control(L"cbDevices"))
                    return FOwner.DeviceChanged(), 0;
            }
            catch (const std::exception& error)
            {
                ShowPageError(Handle(), error);
                return 0;
            }
        }
        return Page::HandleMessage(message, wParam, lParam);
    }

private:
    // The owner holds this page in FRows, so the reference lasts as long as it is used.
    TfmPropertyPage& FOwner;
};

TfmPropertyPage::TfmPropertyPage(DriverClient driver) : FDriver(std::move(driver))
{
    Logger.Debug(L"Create");
}

TfmPropertyPage::~TfmPropertyPage()
{
    // The pages go before the panel that holds their windows.
    FPages.reset();
}

std::wstring TfmPropertyPage::Title()
{
    return L"Tovex v" + GetFileVersionInfoStr() + L" (64-bit)";
}

// Builds the window once; GetPageInfo, Activate and UpdatePropertyPage can each call it, and later
// calls return at once. The rows, the buttons and the connection pages are placed first, and the
// final sizes are then worked out from what they measure. The window stays hidden throughout.
void TfmPropertyPage::Create()
{
    if (Handle() != nullptr)
        return;
    const VisualStyles styles;
    // button makes a whole field, run just the click handler for fields written out in full. Both
    // go through WithButtonsOff, so an action may simply raise.
    const auto button = [this](std::wstring_view name, std::wstring_view caption, void (TfmPropertyPage::*action)()) {
        return Field{.Name = name, .Label = caption, .Type = Kind::Button, .OnClick = [this, action](Page&) {
                         WithButtonsOff(action);
                     }};
    };
    const auto run = [this](void (TfmPropertyPage::*action)()) {
        return [this, action](Page&) { WithButtonsOff(action); };
    };
    FRows = std::make_unique<RowsPage>(
        *this,
        std::vector<Field>{
            {.Name = L"edtPassword", .Label = L"Пароль:", .Type = Kind::Digits, .Masked = true, .LabelBeside = true},
            {.Name = L"edtResult",
             .Label = L"Код ошибки:",
             .Type = Kind::Text,
             .Anchors = AnchorLeft | AnchorTop | AnchorRight,
             .LabelBeside = true},
            {.Name = L"grpDevices", .Label = L"Логические устройства", .Type = Kind::Note},
            {.Name = L"cbDevices", .Label = L"Логическое устройство:", .Type = Kind::DropDown, .LabelBeside = true},
            {.Name = L"btnDevices",
             .Label = L"...",
             .Type = Kind::Button,
             .OnClick = run(&TfmPropertyPage::ShowDevices),
             .SameLine = true},
            {.Name = L"cbConnectionType",
             .Label = L"Подключение:",
             .Type = Kind::DropDown,
             .Items = ConnectionTexts(),
             .LabelBeside = true},
            {.Name = L"cbProtocolType",
             .Label = L"Протокол обмена:",
             .Type = Kind::DropDown,
             .Items = {L"Стандартный", L"Протокол ККТ 2.0"},
             .Hint = Translatable(L"Выбор протокол обмена нижнего уровня\n(Для моделей, поддерживающих протокол "
                                  L"обмена ККТ 2.0)"),
             .LabelBeside = true},
            {.Name = L"edtSysAdminPassword",
             .Label = L"Пароль сист. администратора:",
             .Type = Kind::Edit,
             .Masked = true,
             .LabelBeside = true}});
    FButtons = std::make_unique<Page>(
        BoxTitle,
        std::vector<Field>{
            button(L"btnConnect", Translatable(L"Проверка связи"), &TfmPropertyPage::CheckConnection),
            button(L"btnSetExchangeParams", Translatable(L"Параметры обмена..."), &TfmPropertyPage::SetExchangeParams),
            button(L"btnFind", Translatable(L"Поиск оборудования..."), &TfmPropertyPage::FindDevice),
            button(L"btnService", Translatable(L"Сервис..."), &TfmPropertyPage::ShowService),
            button(L"btnShowTable", Translatable(L"Таблицы..."), &TfmPropertyPage::ShowTables),
            button(L"btnExtended", Translatable(L"Дополнит. параметры..."), &TfmPropertyPage::ShowExtended),
            {.Name = L"btnAbout",
             .Label = L"О драйвере...",
             .Type = Kind::Button,
             .OnClick = run(&TfmPropertyPage::ShowAbout)}});

    // A popup with no parent, as the frame may ask for the size before it offers a window;
    // Activate turns it into a child. The size of 100 by 100 is temporary.
    CreateHandle(WS_EX_CONTROLPARENT, WS_POPUP | WS_CLIPCHILDREN, Title(), nullptr, {0, 0, 100, 100});
    FRows->Place(Handle());
    FButtons->Place(Handle());
    SendMessageW(FRows->Control(L"edtPassword"), EM_SETLIMITTEXT, PasswordDigits, 0);
    // Only the code writes here, through UpdateResult and CheckConnection.
    SendMessageW(FRows->Control(L"edtResult"), EM_SETREADONLY, TRUE, 0);

    // The connection pages lie under the rows, in a panel as high as the highest of them.
    GetPages();
    const SIZE rows = FRows->DesignSize();
    // The panel must exist before pages can be placed in it and measured, so it starts one margin
    // high and gets its real height after the loop.
    FPanel = std::make_unique<ConnectionPanel>(Handle(), RECT{0, rows.cy, rows.cx, rows.cy + Scale(Margin)});
    int panelHeight = 0;
    for (int index = 0; index < FPages->GetCount(); ++index)
    {
        TParamPage& page = FPages->GetItem(index);
        // The rows' label column is handed on so that the fields of the connection page line up
        // with those above.
        page.Place(FPanel->Handle(), 0, FRows->LabelColumn());
        // Pages 90, 120 and 60 high give a panel of 120, so a change of connection type does not
        // resize the window.
        panelHeight = std::max<int>(panelHeight, page.DesignSize().cy);
    }
    // Tab goes from the rows into the connection page beneath them, and only then to the column of buttons.
    SetWindowPos(FPanel->Handle(), FRows->Handle(), 0, rows.cy, rows.cx, panelHeight, SWP_NOACTIVATE);

    // The buttons of the column share the width of the widest.
    int buttonWidth = 0;
    std::vector<HWND> buttons;
    // The buttons are only measured and collected here; they are widened after the column itself
    // has been sized.
    for (HWND child = GetWindow(FButtons->Handle(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    {
        RECT bounds{};
        GetWindowRect(child, &bounds);
        buttonWidth = std::max<int>(buttonWidth, bounds.right - bounds.left);
        buttons.push_back(child);
    }
    // At 96 DPI a widest button of 150 gives a column of 150 + 2 * 10 = 170.
    const SIZE column{buttonWidth + 2 * Scale(Margin + 2), FButtons->DesignSize().cy};
    const int width = rows.cx + Scale(ColumnGap) + column.cx;
    // Rows of 200 over a panel of 120 outweigh a column of 260, so the height is 320.
    const int height = std::max<int>(rows.cy + panelHeight, column.cy);
    SetWindowPos(FRows->Handle(), nullptr, 0, 0, rows.cx, rows.cy, SWP_NOZORDER | SWP_SHOWWINDOW);
    // After the rows' own resizing, whose anchors would put the controls back where the kit laid them out.
    // The device list learns its items only when it is filled: it takes what its line leaves beside its button.
    const HWND devices = FRows->Control(L"cbDevices");
    const HWND editDevices = FRows->Control(L"btnDevices");
    RECT list = ChildBounds(devices);
    const RECT devicesButton = ChildBounds(editDevices);
    // The furthest right that the small button may start. At 96 DPI, rows 400 wide and a button of
    // 24 give 400 - 10 - 24 = 366. A list starting at 140 may then be 366 - 4 - 140 = 222 wide,
    // which is below the usual 240 and so is taken.
    const int buttonLeft = rows.cx - Scale(Margin + 2) - (devicesButton.right - devicesButton.left);
    SetWindowPos(devices, nullptr, 0, 0,
                 std::min<int>(Scale(DeviceListWidth), buttonLeft - Scale(ColumnGap) - list.left),
                 list.bottom - list.top, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    // Measured again because its right edge has moved, and the button is set against that edge.
    list = ChildBounds(devices);
    SetWindowPos(editDevices, nullptr, list.right + Scale(ColumnGap), list.top,
                 devicesButton.right - devicesButton.left, ComboBoxHeight(devices), SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(FButtons->Handle(), nullptr, rows.cx + Scale(ColumnGap), 0, column.cx, column.cy,
                 SWP_NOZORDER | SWP_SHOWWINDOW);
    // After the column's own resizing, which would give them back their first sizes.
    for (HWND child : buttons)
    {
        RECT bounds{};
        GetWindowRect(child, &bounds);
        SetWindowPos(child, nullptr, 0, 0, buttonWidth, bounds.bottom - bounds.top,
                     SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    }
    SetWindowPos(Handle(), nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);

    // The type codes must be attached before SelectedType is first asked, since it reads them from
    // the items.
    FillConnectionTypes();
    FButtonsEnabled = true;
}

// Moves the page into the frame's window, making it first if need be. It is not shown here; the
// frame does that through Show.
void TfmPropertyPage::Activate(HWND parent, const RECT& bounds)
{
    Create();
    // SetParent does not touch these style bits, so the popup is made a child beforehand.
    SetWindowLongPtrW(Handle(), GWL_STYLE, (GetWindowLongPtrW(Handle(), GWL_STYLE) & ~WS_POPUP) | WS_CHILD);
    SetParent(Handle(), parent);
    SetWindowPos(Handle(), nullptr, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                 SWP_NOZORDER | SWP_FRAMECHANGED);
    Logger.Debug(L"FormShow");
}

// Create must have run, as the size is read from the window.
SIZE TfmPropertyPage::Size() const
{
    RECT bounds{};
    GetWindowRect(Handle(), &bounds);
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

// The page of the connection type on show, or null while the pages are not made or the index lies
// outside them. Callers test for null, so a type without a page is allowed.
TParamPage* TfmPropertyPage::ConnectionPage() const
{
    if (!FPages || FPages->PageIndex < 0 || FPages->PageIndex >= FPages->GetCount())
        return nullptr;
    return &FPages->GetItem(FPages->PageIndex);
}

void TfmPropertyPage::FillConnectionTypes()
{
    // The items carry their type codes.
    const HWND list = FRows->Control(L"cbConnectionType");
    // The list was filled from ConnectionTexts, which follows the same table, so line and table
    // index agree.
    for (std::size_t index = 0; index < ConnectionItems.size(); ++index)
        SendMessageW(list, CB_SETITEMDATA, index, ConnectionItems[index].Type);
}

// The type code of the chosen line, or -1 when no line is chosen.
int TfmPropertyPage::SelectedType() const
{
    const HWND list = FRows->Control(L"cbConnectionType");
    const auto index = SendMessageW(list, CB_GETCURSEL, 0, 0);
    return index < 0 ? -1 : static_cast<int>(SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

TParamPages& TfmPropertyPage::GetPages()
{
    if (!FPages)
    {
        FPages = std::make_unique<TParamPages>(FDriver);
        // The order here is free, because ShowPage finds a page by its tag.
        for (auto make :
             {MakeSerialParamsPage, MakeTCPParamsPage, MakeDCOMParamsPage, MakeTCPSocketParamsPage, MakePPPParamsPage})
            FPages->Add(make());
    }
    return *FPages;
}

// Brings up the page of a connection type. The new page is shown before the old one is hidden, so
// the panel is not bare in between; a type without a page only hides the old one.
void TfmPropertyPage::ShowPage(int type)
{
    TParamPages& pages = GetPages();
    const int index = pages.PageIndexByTag(type);
    if (index == pages.PageIndex)
        return;
    if (index >= 0)
    {
        TParamPage& page = pages.GetItem(index);
        RECT panel{};
        GetClientRect(FPanel->Handle(), &panel);
        SetWindowPos(page.Handle(), HWND_TOP, 0, 0, panel.right, panel.bottom, SWP_SHOWWINDOW);
        FRows->SetHint(L"cbConnectionType", page.GetInfo());
    }
    // PageIndex still names the old page here, which is why it is changed last.
    if (TParamPage* old = ConnectionPage())
        ShowWindow(old->Handle(), SW_HIDE);
    pages.PageIndex = index;
}

// The full reload, where UpdatePage alone refills only the fields: the link is closed, the driver
// is asked for the device's parameters and the device list is rebuilt first.
void TfmPropertyPage::UpdatePropertyPage()
{
    Create();
    FDriver.Disconnect();
    FDriver.GetParamLD();
    UpdateDevices();
    UpdatePage();
}

void TfmPropertyPage::UpdateDevices()
{
    const HWND list = FRows->Control(L"cbDevices");
    // The previous value is kept rather than assumed false, so a fill within another fill does not
    // end the outer one early.
    const bool filling = std::exchange(FFilling, true);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    FDriver.GetCountLD();
    // The loop moves LDIndex to read each name, so the device in use is remembered and selected
    // again below. Without that the page would go on to edit the last device in the list.
    const int remembered = FDriver.Get_LDIndex();
    const int count = FDriver.Get_LDCount();
    for (int index = 0; index < count; ++index)
    {
        FDriver.Set_LDIndex(index);
        FDriver.EnumLD();
        const std::wstring name = GetDeviceName(FDriver.Get_LDName(), FDriver.Get_LDNumber());
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    FDriver.Set_LDIndex(remembered);
    FDriver.EnumLD();
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(remembered), 0);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    // With one device or none there is nothing to choose between.
    EnableWindow(list, count >= 2);
    FFilling = filling;
}

void TfmPropertyPage::UpdatePage()
{
    const bool filling = std::exchange(FFilling, true);
    SetText(FRows->Control(L"edtPassword"), IntToStr(FDriver.Get_Password()));
    const int type = FDriver.Get_ConnectionType();
    // The position in the table is also the line in the list: the DCOM entry is the third, so it
    // gives 2. A type that is not in the table is replaced by the local connection in the driver
    // as well as in the list, so that the two agree.
    const auto found = std::ranges::find(ConnectionItems, type, &ConnectionItem::Type);
    if (found == ConnectionItems.end())
    {
        FDriver.Set_ConnectionType(LocalConnection);
        FRows->Set(L"cbConnectionType", 0);
    }
    else
        FRows->Set(L"cbConnectionType", static_cast<int>(found - ConnectionItems.begin()));
    FRows->Set(L"edtSysAdminPassword", FDriver.Get_SysAdminPassword());
    FRows->Set(L"cbProtocolType", FDriver.Get_ProtocolType());
    FFilling = filling;
    // Asked again, since the fallback above may have changed the type.
    ShowPage(FDriver.Get_ConnectionType());
    if (TParamPage* page = ConnectionPage())
        page->UpdatePage();
    // Opening the page saves what it shows.
    DoUpdateObject();
    EnableOrDisableSearch();
}

// Checks the password itself instead of letting a conversion raise, so that the field gets the
// focus with its text selected and the message can name the field and quote the text.
void TfmPropertyPage::UpdatePassword()
{
    const HWND field = FRows->Control(L"edtPassword");
    const std::wstring text = GetText(field);
    const std::optional<int> password = TryStrToInt(text);
    if (!password)
    {
        SetFocus(field);
        SendMessageW(field, EM_SETSEL, 0, -1);
        throw Exception(Format(L"%s '%s'.\n\"%s\" %s.", GetRes(L"Неверное значение поля"), GetRes(L"Пароль"), text,
                               GetRes(L"не является целым числом")));
    }
    FDriver.Set_Password(*password);
}

// Writes the controls to the driver and saves them. The password and the connection page come
// first because they may hold bad input; a raise there stops before the connection type and the
// logical device are touched.
void TfmPropertyPage::DoUpdateObject()
{
    UpdatePassword();
    if (TParamPage* page = ConnectionPage())
        page->UpdateObject();
    const int sysAdminPassword = std::get<int>(FRows->Get(L"edtSysAdminPassword"));
    FDriver.Set_Password(StrToInt(GetText(FRows->Control(L"edtPassword"))));
    FDriver.Set_ConnectionType(SelectedType());
    FDriver.Set_SysAdminPassword(sysAdminPassword);
    FDriver.Set_ProtocolType(std::get<int>(FRows->Get(L"cbProtocolType")));
    FDriver.Set_ModelIndex(0);

    // The driver keeps the connection settings twice, as the current ones and as those of a
    // logical device. Copying one set to the other makes the device at LDIndex remember what the
    // page shows. SetParamLD must follow the last copy, and SaveParams must follow SetParamLD. A
    // new setting needs its line here too.
    FDriver.Set_LDBaudrate(FDriver.Get_BaudRate());
    FDriver.Set_LDComNumber(FDriver.Get_ComNumber());
    FDriver.Set_LDTimeout(FDriver.Get_Timeout());
    FDriver.Set_LDTCPPort(FDriver.Get_TCPPort());
    FDriver.Set_LDIPAddress(FDriver.Get_IPAddress());
    FDriver.Set_LDComputerName(FDriver.Get_ComputerName());
    FDriver.Set_LDUseIPAddress(FDriver.Get_UseIPAddress());
    FDriver.Set_LDConnectionType(FDriver.Get_ConnectionType());
    FDriver.Set_LDEscapeIP(FDriver.Get_EscapeIP());
    FDriver.Set_LDEscapePort(FDriver.Get_EscapePort());
    FDriver.Set_LDEscapeTimeout(FDriver.Get_EscapeTimeout());
    FDriver.Set_LDSysAdminPassword(FDriver.Get_SysAdminPassword());
    FDriver.Set_LDProtocolType(FDriver.Get_ProtocolType());
    FDriver.SetParamLD();
    DrvCheck(FDriver, FDriver.SaveParams());
}

void TfmPropertyPage::UpdateResult()
{
    SetText(FRows->Control(L"edtResult"),
            Format(L"%d: %s", FDriver.Get_ResultCode(), FDriver.Get_ResultCodeDescription()));
}

// A button is on only if no action is running and the connection type allows it; both conditions
// are needed because UpdatePage calls this in the middle of actions.
void TfmPropertyPage::EnableOrDisableSearch()
{
    const int type = SelectedType();
    EnableWindow(FButtons->Control(L"btnFind"), FButtonsEnabled && !InMask(NoSearch, type));
    EnableWindow(FButtons->Control(L"btnSetExchangeParams"), FButtonsEnabled && !InMask(NoExchangeParams, type));
}

void TfmPropertyPage::WithButtonsOff(void (TfmPropertyPage::*action)())
{
    try
    {
        {
            // Cleared for the length of the action, or a reload inside it would turn the search
            // and exchange buttons back on too early.
            FButtonsEnabled = false;
            const ButtonsOff off(FButtons->Handle());
            const auto restore = [this] { FButtonsEnabled = true; };
            try
            {
                (this->*action)();
            }
            catch (...)
            {
                restore();
                throw;
            }
            restore();
        }
        // Runs after the block, once ButtonsOff has ended, so that the connection type has the
        // last word on the two buttons.
        EnableOrDisableSearch();
    }
    catch (const std::exception& error)
    {
        // The buttons are set right before the message box opens, so they do not stay wrong behind
        // it.
        EnableOrDisableSearch();
        ShowPageError(Handle(), error);
    }
}

// Runs the action and then the release once, whether or not the action raises. If both fail, the
// release's error goes to the log and the action's to the caller; if only the release fails, its
// error reaches the caller.
void TfmPropertyPage::OnThePort(const std::function<void()>& action, const std::function<void()>& release)
{
    try
    {
        action();
    }
    catch (...)
    {
        // The failure is the one to show; the port is let go all the same.
        try
        {
            release();
        }
        catch (const std::exception& error)
        {
            Logger.Error(L"Releasing the port", error);
        }
        throw;
    }
    release();
}

void TfmPropertyPage::PasswordChanged()
{
    // Only the first edit is reported to the frame; ClearModified lets the next one through. Text
    // set by UpdatePage is no edit.
    if (FFilling || FModified)
        return;
    FModified = true;
    if (OnModified)
        OnModified();
}

void TfmPropertyPage::ConnectionTypeChanged()
{
    // Until ShowPage runs this is still the old page, whose values are stored before it
    // disappears; the same call below then gives the new page. The driver's connection type itself
    // is not set here but in DoUpdateObject.
    if (TParamPage* page = ConnectionPage())
        page->UpdateObject();
    ShowPage(SelectedType());
    if (TParamPage* page = ConnectionPage())
        page->UpdatePage();
    EnableOrDisableSearch();
}

void TfmPropertyPage::DeviceChanged()
{
    if (FFilling)
        return;
    const HWND list = FRows->Control(L"cbDevices");
    const int chosen = static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0));
    try
    {
        // Must come before the index moves: it writes to the device at LDIndex, so after the move
        // the old device's values would land in the new one.
        DoUpdateObject();
    }
    catch (...)
    {
        // The page still edits the device in use, and the list shows that one again.
        SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(FDriver.Get_LDIndex()), 0);
        throw;
    }
    FDriver.Set_LDIndex(chosen);
    FDriver.EnumLD();
    FDriver.SetActiveLD();
    FDriver.SaveParams();
    UpdatePage();
}

void TfmPropertyPage::CheckConnection()
{
    DoUpdateObject();
    OnThePort(
        [this] {
            // The chain stops at the first call that gives a non-zero code, so UpdateResult
            // describes the step that failed. On success the field shows the device's description
            // and serial number instead of a code.
            if (FDriver.LockPort() == 0 && FDriver.Connect() == 0 && FDriver.ReadSerialNumber() == 0)
                SetText(FRows->Control(L"edtResult"),
                        Format(L"%s № %s", TrimRight(FDriver.Get_UDescription()), FDriver.Get_SerialNumber()));
            else
                UpdateResult();
        },
        [this] {
            FDriver.UnlockPort();
            FDriver.Disconnect();
        });
}

void TfmPropertyPage::SetExchangeParams()
{
    DoUpdateObject();
    // The dialog works on the same driver and may leave another time-out there. The old one is put
    // back on both paths, and before UpdatePage, which would show the changed value and save it.
    const int timeout = FDriver.Get_Timeout();
    try
    {
        if (!FExchangeParamsDlg)
            FExchangeParamsDlg = std::make_unique<TfmExchangeParams>(FDriver);
        FExchangeParamsDlg->Show(Handle());
    }
    catch (...)
    {
        FDriver.Set_Timeout(timeout);
        throw;
    }
    FDriver.Set_Timeout(timeout);
    UpdatePage();
    InvalidateRect(Handle(), nullptr, TRUE);
}

void TfmPropertyPage::FindDevice()
{
    DoUpdateObject();
    const int type = SelectedType();
    if (type == TcpSocketConnection)
        ShowFindDlgTCP(Handle(), FDriver);
    else
        ShowFindDlg(Handle(), FDriver, type);
    // A search may leave other settings in the driver, so the list and the fields are both read
    // again.
    UpdatePropertyPage();
    InvalidateRect(Handle(), nullptr, TRUE);
}

void TfmPropertyPage::ShowTables()
{
    DoUpdateObject();
    OnThePort(
        [this] {
            if (FDriver.LockPort() == 0 && FDriver.Connect() == 0)
            {
                // The driver takes the window as an int. Windows keeps handles within 32
                // significant bits, so nothing is lost on 64-bit.
                FDriver.Set_ParentWnd(static_cast<int>(reinterpret_cast<INT_PTR>(Handle())));
                FDriver.ShowTablesDlg();
                UpdatePropertyPage();
                InvalidateRect(Handle(), nullptr, TRUE);
            }
        },
        [this] {
            // Shown before the link is closed, as further driver calls may replace the result.
            // This also reports a failed lock or connection, for which the action has no branch of
            // its own.
            UpdateResult();
            FDriver.Disconnect();
            FDriver.UnlockPort();
        });
}

void TfmPropertyPage::ShowService()
{
    DoUpdateObject();
    if (!FServiceDlg)
        FServiceDlg = std::make_unique<TfmService>(FDriver);
    // The dialog is made once and kept, so it is refilled before each showing.
    FServiceDlg->UpdatePage();
    FServiceDlg->ShowModal(Handle());
    // UpdatePage also saves, so what the dialog left in the driver's current settings goes into
    // the logical device before the full reload reads that device again.
    UpdatePage();
    FDriver.SetActiveLD();
    UpdatePropertyPage();
    InvalidateRect(Handle(), nullptr, TRUE);
}

void TfmPropertyPage::ShowExtended()
{
    if (!FParamsDlg)
        FParamsDlg = std::make_unique<TfmParams>(FDriver);
    FParamsDlg->UpdatePage();
    FParamsDlg->ShowModal(Handle());
    FDriver.SetActiveLD();
    UpdatePropertyPage();
    InvalidateRect(Handle(), nullptr, TRUE);
}

void TfmPropertyPage::ShowAbout()
{
    std::vector<std::wstring> lines{Format(GetRes(L"Версия драйвера: %s"), GetFileVersionInfoStr()) + L" (64-bit)"};
    // The server is asked for its version only while it is connected; otherwise the line says that
    // it is unavailable.
    const std::wstring server =
        FDriver.Get_ServerConnected() ? FDriver.Get_ServerVersion() + L" (64-bit)" : GetRes(L"недоступна");
    lines.push_back(Format(GetRes(L"Версия сервера: %s"), server));
    ShowAboutBox(Handle(), BoxTitle, lines);
}

void TfmPropertyPage::ShowDevices()
{
    ShowDevicesDlg(FDriver);
    // Selecting rows in the dialog moves LDIndex, so the device it was left on becomes the active
    // one. The reload then picks up added, deleted and renamed devices.
    FDriver.SetActiveLD();
    UpdatePropertyPage();
}

LRESULT TfmPropertyPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return Window::HandleMessage(message, wParam, lParam);
}

namespace
{

// What the property frame sees of the page.
class PropertyPageObject final : public ComObject<IPropertyPage>
{
public:
    HRESULT SetPageSite(IPropertyPageSite* site) override
    {
        return ComCall([&] {
            // The new site is taken before the old one is released, so passing the same site twice
            // cannot destroy it in between. Null just lets the old one go.
            if (site != nullptr)
                site->AddRef();
            if (FSite != nullptr)
                FSite->Release();
            FSite = site;
        });
    }

    HRESULT Activate(HWND parent, LPCRECT bounds, BOOL /*modal*/) override
    {
        return ComCall([&] {
            Page().Activate(parent, Required(bounds));
            Listen(parent);
            Page().UpdatePropertyPage();
            // Comes last, so that a page just opened counts as unchanged.
            Page().ClearModified();
        });
    }

    HRESULT Deactivate() override
    {
        return ComCall([&] {
            // Without a page, IsPageDirty answers S_FALSE and Apply S_OK. The driver is kept, so a
            // later Activate can build a new page.
            Listen(nullptr);
            FPage.reset();
        });
    }

    HRESULT GetPageInfo(PROPPAGEINFO* info) override
    {
        return ComCall([&] {
            PROPPAGEINFO& result = Required(info);
            // A frame may ask for the size before it activates the page, so the window is built
            // now in order to be measured.
            Page().Create();
            const std::wstring title = TfmPropertyPage::Title();
            result.cb = sizeof result;
            // The caller frees the title, so it must come from the COM allocator. One character
            // more is taken for the terminator: a title of 20 characters needs 21 * 2 = 42 bytes.
            result.pszTitle = static_cast<LPOLESTR>(CoTaskMemAlloc((title.size() + 1) * sizeof(wchar_t)));
            if (result.pszTitle == nullptr)
                throw EOleSysError(E_OUTOFMEMORY);
            std::copy_n(title.c_str(), title.size() + 1, result.pszTitle);
            result.size = Page().Size();
            result.pszDocString = nullptr;
            result.pszHelpFile = nullptr;
            result.dwHelpContext = 0;
        });
    }

    HRESULT SetObjects(ULONG count, IUnknown** objects) override
    {
        return ComCall([&] {
            // The page works with the old driver, so it goes before the driver is replaced. Only
            // the first object is used; with none, the driver is left empty and Page() raises
            // until SetObjects supplies one.
            FPage.reset();
            FDriver =
                count > 0 && objects != nullptr && objects[0] != nullptr ? DriverClient(*objects[0]) : DriverClient();
        });
    }

    HRESULT Show(UINT command) override
    {
        return ComCall([&] { ShowWindow(Page().Handle(), static_cast<int>(command)); });
    }

    HRESULT Move(LPCRECT bounds) override
    {
        return ComCall([&] {
            const RECT& place = Required(bounds);
            MoveWindow(Page().Handle(), place.left, place.top, place.right - place.left, place.bottom - place.top,
                       TRUE);
        });
    }

    HRESULT IsPageDirty() override { return FPage && FPage->Modified() ? S_OK : S_FALSE; }

    // A bad value is shown, and the apply fails.
    HRESULT Apply() override
    {
        if (!FPage)
            return S_OK;
        try
        {
            FPage->DoUpdateObject();
            FPage->ClearModified();
            return S_OK;
        }
        catch (const std::exception& error)
        {
            ShowPageError(FPage->Handle(), error);
            return ReportCurrentException(IID_IPropertyPage);
        }
    }

    HRESULT Help(LPCOLESTR /*folder*/) override { return E_NOTIMPL; }

    HRESULT TranslateAccelerator(MSG* message) override
    {
        if (!FPage || message == nullptr)
            return S_FALSE;
        // This is what makes Tab and the other dialog keys work in the page; S_FALSE leaves the
        // key to the frame.
        return IsDialogMessageW(FPage->Handle(), message) ? S_OK : S_FALSE;
    }

private:
    ~PropertyPageObject() override
    {
        // The parent window holds a bare pointer to this object, so the subclass must come off
        // before the object is gone, even if the frame never called Deactivate.
        Listen(nullptr);
        FPage.reset();
        if (FSite != nullptr)
            FSite->Release();
    }

    // Makes the page on demand, so GetPageInfo and Activate may come in either order. Calls that
    // must not create one test FPage directly.
    TfmPropertyPage& Page()
    {
        if (!FPage)
        {
            if (!FDriver)
                throw EOleSysError(E_UNEXPECTED);
            FPage = std::make_unique<TfmPropertyPage>(FDriver);
            // The page belongs to this object, so the captured pointer cannot outlive it. FSite is
            // read when the change happens, so a site set later is used too.
            FPage->OnModified = [this] {
                if (FSite != nullptr)
                    FSite->OnStatusChange(PROPPAGESTATUS_DIRTY);
            };
        }
        return *FPage;
    }

    // Some frames are property sheets that tell the page's parent window to apply rather than calling Apply; the page
    // listens to its parent for that.
    void Listen(HWND parent)
    {
        // One parent at most is listened to: the former one is let go first, and null only stops
        // the listening.
        if (FParent != nullptr)
            RemoveWindowSubclass(FParent, &ParentProcedure, 0);
        FParent = parent;
        if (FParent != nullptr)
            SetWindowSubclass(FParent, &ParentProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
    }

    static LRESULT CALLBACK ParentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR self)
    {
        if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == PSN_APPLY)
        {
            // A failure keeps the sheet open on the page.
            const HRESULT applied = reinterpret_cast<PropertyPageObject*>(self)->Apply();
            return SUCCEEDED(applied) ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        }
        return DefSubclassProc(window, message, wParam, lParam);
    }

    HWND FParent = nullptr;
    // An owned reference, released when the site is replaced and in the destructor.
    IPropertyPageSite* FSite = nullptr;
    DriverClient FDriver;
    std::unique_ptr<TfmPropertyPage> FPage;
};

} // namespace

// The object's destructor is private and its life depends on references, so it is handed out in a
// ComPtr.
ComPtr<IUnknown> MakePropertyPage()
{
    ComPtr<IUnknown> made;
    *made.Put() = static_cast<IPropertyPage*>(new PropertyPageObject);
    return made;
}

} // namespace tovex::ui
