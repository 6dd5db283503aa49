#include "ui/propertypage/tcp_port_dialog.h"

#include "foundation/exchange_params.h"
#include "foundation/translation.h"
#include "platform/numbers.h"

#include <commctrl.h>

namespace tovex::ui
{
namespace
{

// The layout at 96 DPI.
constexpr int Width = 260;
constexpr int Height = 300;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;

constexpr int ListId = 10;
constexpr int PortCodes = 256;

} // namespace

TfmSelectTCPPortDlg::TfmSelectTCPPortDlg() : Dialog(L"TCP порт", Width, Height)
{
    constexpr int bottom = Height - 8 - ButtonHeight;
    AddControl(WC_STATICW, GetRes(L"Выберите один из возможных номеров портов TCP:"), SS_LEFT | SS_NOPREFIX,
               {8, 8, Width - 8, 40}, AnchorLeft | AnchorTop | AnchorRight);
    FList = AddControl(WC_LISTBOXW, L"", WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                       {8, 44, Width - 8, bottom - 8}, AnchorLeft | AnchorTop | AnchorRight | AnchorBottom, ListId);
    AddControl(WC_BUTTONW, GetRes(L"ОК"), BS_DEFPUSHBUTTON | WS_TABSTOP,
               {Width - 16 - 2 * ButtonWidth, bottom, Width - 16 - ButtonWidth, bottom + ButtonHeight},
               AnchorRight | AnchorBottom, IDOK);
    AddControl(WC_BUTTONW, GetRes(L"Отмена"), BS_PUSHBUTTON | WS_TABSTOP,
               {Width - 8 - ButtonWidth, bottom, Width - 8, bottom + ButtonHeight}, AnchorRight | AnchorBottom,
               IDCANCEL);
    for (int code = 0; code < PortCodes; ++code)
    {
        const int port = DecodeTCPPort(static_cast<Byte>(code));
        const auto item = SendMessageW(FList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(IntToStr(port).c_str()));
        SendMessageW(FList, LB_SETITEMDATA, static_cast<WPARAM>(item), port);
    }
    SendMessageW(FList, LB_SETCURSEL, 0, 0);
}

void TfmSelectTCPPortDlg::OnOK()
{
    const auto selected = SendMessageW(FList, LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR)
        return;
    FPortNumber = static_cast<int>(SendMessageW(FList, LB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
    Close(IDOK);
}

void TfmSelectTCPPortDlg::OnCommand(int id, int code, HWND /*control*/)
{
    if (id == ListId && code == LBN_DBLCLK)
        OnOK();
}

bool ShowSelectTCPPortDlg(int& port)
{
    TfmSelectTCPPortDlg dialog;
    if (dialog.ShowModal(nullptr) != IDOK)
        return false;
    port = dialog.PortNumber();
    return true;
}

} // namespace tovex::ui
