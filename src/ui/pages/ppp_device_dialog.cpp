#include "ui/pages/ppp_device_dialog.h"

#include "foundation/translation.h"
#include "platform/numbers.h"

#include <commctrl.h>

namespace tovex::ui
{
namespace
{

// The layout at 96 DPI.
constexpr int Width = 260;
constexpr int Height = 150;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int ListHeight = 200;

constexpr int PortCount = 255;

} // namespace

TfmAddPPPDeviceDlg::TfmAddPPPDeviceDlg() : Dialog(L"Добавить", Width, Height)
{
    AddControl(WC_STATICW, GetRes(L"Выберите COM-порт устройства"), SS_LEFT | SS_NOPREFIX, {8, 8, Width - 8, 26},
               AnchorLeft | AnchorTop | AnchorRight);
    AddControl(WC_STATICW, GetRes(L"COM порт:"), SS_LEFT | SS_NOPREFIX, {8, 38, 80, 56}, AnchorLeft | AnchorTop);
    FPorts = AddControl(WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP,
                        {84, 34, Width - 8, 34 + ListHeight}, AnchorLeft | AnchorTop | AnchorRight);
    for (int number = 1; number <= PortCount; ++number)
    {
        const auto item =
            SendMessageW(FPorts, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>((L"COM" + IntToStr(number)).c_str()));
        SendMessageW(FPorts, CB_SETITEMDATA, static_cast<WPARAM>(item), number);
    }
    SendMessageW(FPorts, CB_SETCURSEL, 0, 0);
    FSocks = AddControl(WC_BUTTONW, GetRes(L"Настроить адрес SOCKS сервера"), BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP,
                        {8, 68, Width - 8, 88}, AnchorLeft | AnchorTop | AnchorRight);
    SendMessageW(FSocks, BM_SETCHECK, BST_CHECKED, 0);
    // The button at the left reads "Отмена" and cancels; the default one at the right reads "ОК".
    constexpr int bottom = Height - 8 - ButtonHeight;
    AddControl(WC_BUTTONW, GetRes(L"Отмена"), BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP,
               {Width - 16 - 2 * ButtonWidth, bottom, Width - 16 - ButtonWidth, bottom + ButtonHeight},
               AnchorRight | AnchorBottom, IDCANCEL);
    AddControl(WC_BUTTONW, L"ОК", BS_DEFPUSHBUTTON | WS_TABSTOP,
               {Width - 8 - ButtonWidth, bottom, Width - 8, bottom + ButtonHeight}, AnchorRight | AnchorBottom, IDOK);
}

void TfmAddPPPDeviceDlg::SelectPort(int comNumber)
{
    const auto count = SendMessageW(FPorts, CB_GETCOUNT, 0, 0);
    for (LRESULT item = 0; item < count; ++item)
        if (SendMessageW(FPorts, CB_GETITEMDATA, static_cast<WPARAM>(item), 0) == comNumber)
        {
            SendMessageW(FPorts, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
            return;
        }
    SendMessageW(FPorts, CB_SETCURSEL, 0, 0);
}

int TfmAddPPPDeviceDlg::SelectedPort() const
{
    const auto item = SendMessageW(FPorts, CB_GETCURSEL, 0, 0);
    return static_cast<int>(SendMessageW(FPorts, CB_GETITEMDATA, static_cast<WPARAM>(item), 0));
}

bool TfmAddPPPDeviceDlg::SetupSocks() const
{
    return SendMessageW(FSocks, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool ShowAddPPPDeviceDlg(HWND owner, int& comNumber, bool& setupSocks)
{
    TfmAddPPPDeviceDlg dialog;
    dialog.SelectPort(comNumber);
    if (dialog.ShowModal(owner) != IDOK)
        return false;
    comNumber = dialog.SelectedPort();
    setupSocks = dialog.SetupSocks();
    return true;
}

} // namespace tovex::ui
