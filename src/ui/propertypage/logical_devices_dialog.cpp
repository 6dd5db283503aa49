/*
 * Shows a list box of logical devices beside a name field and passes additions, deletions and
 * renames straight to the driver object. UpdatePage rebuilds the list by walking the driver's
 * LDIndex over the devices, and Add and Delete end by calling it, while a rename replaces just its
 * own row. LDIndex is shared state: SelectRow moves it to the chosen row, and StoreName and Delete
 * name no device but rely on it. A row number is used as an LDIndex, so the list must stay
 * unsorted. FFilling keeps text set by the code from being stored as a rename.
 */
#include "ui/propertypage/logical_devices_dialog.h"

#include "foundation/common_texts.h"
#include "foundation/host.h"
#include "foundation/translation.h"
#include "platform/format.h"
#include "typelib/driver.h"
#include "ui/kit/window.h"

#include <commctrl.h>
#include <windowsx.h>

namespace tovex::ui
{
namespace
{

// The layout at 96 DPI.
constexpr int Width = 316;
constexpr int Height = 250;
constexpr int ListWidth = 210;
// Left margin, list and gap: 8 + 210 + 8 = 226.
constexpr int ButtonLeft = 2 * 8 + ListWidth;
// What remains before a right margin of 8: 316 - 8 - 226 = 82.
constexpr int ButtonWidth = Width - 8 - ButtonLeft;
constexpr int ButtonHeight = 25;

constexpr int ListId = 10;
constexpr int NameId = 11;
// AddId and DeleteId serve the buttons and the context menu alike, so both end in the same
// branches of OnCommand.
constexpr int AddId = 12;
constexpr int DeleteId = 13;

constexpr int MaxDevices = 99;
constexpr int MaxNameLength = 20;

// A new device: the first serial port at 4800 baud, and the usual ports of the remote services.
constexpr int NewBaudrate = 1;
constexpr int NewTimeout = 3000;
constexpr int NewTCPPort = 7778;
constexpr int NewEscapePort = 1000;

} // namespace

// The property page builds its device drop-down with this too, so a change of format shows in both
// places.
std::wstring GetDeviceName(std::wstring_view name, int number)
{
    return Format(number < 10 ? L"№ %d %s" : L"№%d %s", number, std::wstring(name));
}

TfmLogicDevice::TfmLogicDevice(DriverClient driver)
    : Dialog(L"Логические устройства", Width, Height), FDriver(std::move(driver))
{
    // Without the sizing frame and the two boxes the size is fixed, which suits controls anchored
    // to the left and top only.
    SetWindowLongPtrW(Handle(), GWL_STYLE,
                      GetWindowLongPtrW(Handle(), GWL_STYLE) & ~(WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    // A changed frame style takes effect only when SWP_FRAMECHANGED has the frame worked out
    // again; the other flags leave place, size and order alone.
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    constexpr unsigned fixed = AnchorLeft | AnchorTop;
    AddControl(WC_STATICW, GetRes(L"Список устройств:"), SS_LEFT | SS_NOPREFIX, {8, 8, 8 + ListWidth, 24}, fixed);
    // LBS_NOTIFY brings selection changes and double clicks to OnCommand, and
    // LBS_WANTKEYBOARDINPUT brings WM_VKEYTOITEM for Ins and Del.
    FList = AddControl(WC_LISTBOXW, L"",
                       WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_WANTKEYBOARDINPUT | LBS_NOINTEGRALHEIGHT,
                       {8, 26, 8 + ListWidth, 180}, fixed, ListId);
    AddControl(WC_STATICW, GetRes(L"Название устройства:"), SS_LEFT | SS_NOPREFIX, {8, 190, 8 + ListWidth, 206}, fixed);
    FName = AddControl(WC_EDITW, L"", WS_TABSTOP | ES_AUTOHSCROLL, {8, 208, 8 + ListWidth, 231}, fixed, NameId);
    SetWindowLongPtrW(FName, GWL_EXSTYLE, GetWindowLongPtrW(FName, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    SetWindowPos(FName, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    // The limit binds what the user types; a longer name set by WM_SETTEXT is not cut.
    SendMessageW(FName, EM_SETLIMITTEXT, MaxNameLength, 0);
    FAdd = AddControl(WC_BUTTONW, GetRes(L"Добавить"), BS_PUSHBUTTON | WS_TABSTOP,
                      {ButtonLeft, 26, ButtonLeft + ButtonWidth, 26 + ButtonHeight}, fixed, AddId);
    FDelete = AddControl(WC_BUTTONW, GetRes(L"Удалить"), BS_PUSHBUTTON | WS_TABSTOP,
                         {ButtonLeft, 58, ButtonLeft + ButtonWidth, 58 + ButtonHeight}, fixed, DeleteId);
    FClose = AddControl(WC_BUTTONW, GetRes(L"Закрыть"), BS_PUSHBUTTON | WS_TABSTOP,
                        {ButtonLeft, 208, ButtonLeft + ButtonWidth, 208 + ButtonHeight}, fixed, IDCANCEL);
}

void TfmLogicDevice::UpdatePage()
{
    try
    {
        const int count = FDriver.Get_LDCount();
        // The loop below moves the driver's own index, so the current one is kept here and put
        // back afterwards.
        const int index = FDriver.Get_LDIndex();
        SendMessageW(FList, WM_SETREDRAW, FALSE, 0);
        SendMessageW(FList, LB_RESETCONTENT, 0, 0);
        for (int row = 0; row < count; ++row)
        {
            FDriver.Set_LDIndex(row);
            FDriver.EnumLD();
            const int number = FDriver.Get_LDNumber();
            const std::wstring text = GetDeviceName(FDriver.Get_LDName(), number);
            const auto item = SendMessageW(FList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
            // The device number travels with the row, so StoreName can rebuild the row's text
            // without asking the driver.
            SendMessageW(FList, LB_SETITEMDATA, static_cast<WPARAM>(item), number);
        }
        SendMessageW(FList, WM_SETREDRAW, TRUE, 0);
        // Setting the field's text sends EN_CHANGE, which OnCommand would otherwise take for
        // typing and store.
        FFilling = true;
        if (count == 0)
            SetText(FName, L"");
        else
        {
            FDriver.Set_LDIndex(index);
            FDriver.EnumLD();
            SendMessageW(FList, LB_SETCURSEL, static_cast<WPARAM>(FDriver.Get_LDIndex()), 0);
            SetText(FName, FDriver.Get_LDName());
        }
        FFilling = false;
        EnableWindow(FAdd, count < MaxDevices);
        EnableWindow(FDelete, count > 0);
    }
    catch (const std::exception& error)
    {
        // A raise may come while the flag is set or redrawing is off; left so, typing would no
        // longer be stored and the list would not repaint.
        FFilling = false;
        SendMessageW(FList, WM_SETREDRAW, TRUE, 0);
        HandleException(error);
    }
}

void TfmLogicDevice::Add()
{
    // These setters prepare the values of the new device, so they must all come before AddLD.
    FDriver.Set_LDUseIPAddress(false);
    FDriver.Set_LDTCPPort(NewTCPPort);
    FDriver.Set_LDTimeout(NewTimeout);
    FDriver.Set_LDBaudrate(NewBaudrate);
    FDriver.Set_LDComNumber(1);
    FDriver.Set_LDConnectionType(0);
    FDriver.Set_LDComputerName(GetCompName());
    FDriver.Set_LDEscapeIP(L"127.0.0.1");
    FDriver.Set_LDEscapePort(NewEscapePort);
    // With 3 as the free number the name becomes "Устройство №3".
    FDriver.Set_LDName(Format(L"%s%d", GetRes(L"Устройство №"), FDriver.GetFreeLDNumber()));
    DrvCheck(FDriver, FDriver.AddLD());
    UpdatePage();
}

void TfmLogicDevice::Delete()
{
    DrvCheck(FDriver, FDriver.DeleteLD());
    UpdatePage();
}

void TfmLogicDevice::SelectRow()
{
    const auto row = static_cast<int>(SendMessageW(FList, LB_GETCURSEL, 0, 0));
    if (row < 0)
        return;
    // The driver follows the selection at once, so that a later rename or deletion meets the
    // device shown.
    FDriver.Set_LDIndex(row);
    FDriver.EnumLD();
    FFilling = true;
    SetText(FName, FDriver.Get_LDName());
    FFilling = false;
}

void TfmLogicDevice::StoreName()
{
    const auto row = SendMessageW(FList, LB_GETCURSEL, 0, 0);
    if (row == LB_ERR)
        return;
    const std::wstring name = GetText(FName);
    FDriver.Set_LDName(name);
    FDriver.SetParamLD();
    const auto number = static_cast<int>(SendMessageW(FList, LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
    const std::wstring text = GetDeviceName(name, number);
    // A list box cannot change the text of an item, so the row is deleted and inserted again at
    // the same place. That loses its number and the selection, which are put back. LB_SETCURSEL
    // sends no LBN_SELCHANGE, so SelectRow does not run.
    SendMessageW(FList, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
    SendMessageW(FList, LB_INSERTSTRING, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(FList, LB_SETITEMDATA, static_cast<WPARAM>(row), number);
    SendMessageW(FList, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

void TfmLogicDevice::ShowStoredName()
{
    FFilling = true;
    SetText(FName, FDriver.Get_LDName());
    FFilling = false;
}

void TfmLogicDevice::HandleException(const std::exception& error) const
{
    // UpdatePage can fail before the dialog is shown, so the box belongs to the active window
    // rather than to this one.
    const std::wstring text = MessageOf(error);
    MessageBoxW(GetActiveWindow(), text.c_str(), GetRes(MessageBoxCaption).c_str(), MB_OK | MB_ICONERROR);
}

void TfmLogicDevice::OnOK()
{
    if (GetFocus() == FName)
        StoreName();
    else
        // Enter in the list closes the dialog as the close button does.
        Close(IDCANCEL);
}

void TfmLogicDevice::OnCancel()
{
    if (GetFocus() == FName)
        ShowStoredName();
    else
        Close(IDCANCEL);
}

void TfmLogicDevice::OnCommand(int id, int code, HWND /*control*/)
{
    switch (id)
    {
    case AddId:
        if (code == BN_CLICKED)
            Add();
        break;
    case DeleteId:
        if (code == BN_CLICKED)
            Delete();
        break;
    case ListId:
        // A double click closes with IDOK and the other ways with IDCANCEL; ShowDevicesDlg ignores
        // the result, so they come to the same.
        if (code == LBN_SELCHANGE)
            SelectRow();
        else if (code == LBN_DBLCLK)
            Close(IDOK);
        break;
    case NameId:
        try
        {
            if (code == EN_SETFOCUS)
                ShowStoredName();
            else if (code == EN_KILLFOCUS || (code == EN_CHANGE && !FFilling))
                StoreName();
        }
        catch (const std::exception& error)
        {
            HandleException(error);
        }
        break;
    default:
        break;
    }
}

LRESULT TfmLogicDevice::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    // Ins and Del in the list are the shortcuts of its menu.
    case WM_VKEYTOITEM:
        // The buttons' state carries the limits to the keys: no adding at 99 devices, no deleting
        // from an empty list.
        if (LOWORD(wParam) == VK_INSERT && IsWindowEnabled(FAdd))
            Add();
        else if (LOWORD(wParam) == VK_DELETE && IsWindowEnabled(FDelete))
            Delete();
        else
            return -1;
        // -2 tells the list box that the key is dealt with; the -1 above leaves it to its default
        // action.
        return -2;
    case WM_CONTEXTMENU:
    {
        if (reinterpret_cast<HWND>(wParam) != FList)
            break;
        const HMENU menu = CreatePopupMenu();
        const std::wstring add = GetRes(L"Добавить") + L"\tIns";
        const std::wstring remove = GetRes(L"Удалить") + L"\tDel";
        AppendMenuW(menu, MF_STRING | (IsWindowEnabled(FAdd) ? 0 : MF_GRAYED), AddId, add.c_str());
        AppendMenuW(menu, MF_STRING | (IsWindowEnabled(FDelete) ? 0 : MF_GRAYED), DeleteId, remove.c_str());
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // The keyboard's menu key sends -1, -1 instead of a point; the menu then opens at the
        // list's top left corner.
        if (at.x == -1 && at.y == -1)
        {
            at = {0, 0};
            ClientToScreen(FList, &at);
        }
        // TPM_RETURNCMD hands back the chosen id instead of sending WM_COMMAND, and 0 when the
        // menu is dismissed.
        const int chosen =
            static_cast<int>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, Handle(), nullptr));
        DestroyMenu(menu);
        if (chosen != 0)
            OnCommand(chosen, BN_CLICKED, nullptr);
        return 0;
    }
    case WM_SHOWWINDOW:
        // From the close button, Enter and Esc close the dialog instead of acting on the name.
        if (wParam != FALSE)
            SetFocus(FClose);
        break;
    default:
        break;
    }
    return Dialog::HandleMessage(message, wParam, lParam);
}

void ShowDevicesDlg(const DriverClient& driver)
{
    TfmLogicDevice dialog(driver);
    dialog.UpdatePage();
    dialog.ShowModal(nullptr);
}

} // namespace tovex::ui
