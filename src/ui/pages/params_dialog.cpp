#include "ui/pages/params_dialog.h"

#include "foundation/translation.h"
#include "platform/format.h"
#include "ui/kit/visual_styles.h"

#include <commctrl.h>

namespace tovex::ui
{

namespace
{

// The layout at 96 DPI of a client area of 498 x 344.
constexpr int Width = 498;
constexpr int Height = 344;
constexpr int ListWidth = 160;
constexpr int ButtonWidth = 75;
constexpr int DefaultsWidth = 110;

constexpr int DefaultsId = 11;

} // namespace

TfmParams::TfmParams(const DriverClient& driver, const std::vector<PageMaker>& pages)
    : PageHolder(L"Дополнительные параметры", driver, Width, Height, ListWidth)
{
    const int bottom = ButtonsTop(Height);
    AddControl(WC_BUTTONW, GetRes(L"По умолчанию"), BS_PUSHBUTTON | WS_TABSTOP,
               {8, bottom, 8 + DefaultsWidth, bottom + ButtonHeight}, AnchorLeft | AnchorBottom, DefaultsId);
    AddControl(WC_BUTTONW, L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP,
               {Width - 16 - 2 * ButtonWidth, bottom, Width - 16 - ButtonWidth, bottom + ButtonHeight},
               AnchorRight | AnchorBottom, IDOK);
    AddControl(WC_BUTTONW, GetRes(L"Отмена"), BS_PUSHBUTTON | WS_TABSTOP,
               {Width - 8 - ButtonWidth, bottom, Width - 8, bottom + ButtonHeight}, AnchorRight | AnchorBottom,
               IDCANCEL);
    for (const PageMaker& make : pages)
        AddPage(make());
    ListPages();
    ShowPage(Driver().Get_ParamsPageIndex());
}

void TfmParams::OnOK()
{
    Pages().UpdateObject();
    if (Driver().SaveParams() != 0)
        throw Exception(Format(L"(%d) %s", Driver().Get_ResultCode(), Driver().Get_ResultCodeDescription()));
    Close(IDOK);
}

void TfmParams::OnCommand(int id, int code, HWND control)
{
    if (id == DefaultsId && code == BN_CLICKED)
    {
        if (PageIndex() >= 0 && PageIndex() < Pages().GetCount())
            Pages().GetItem(PageIndex()).SetDefaults();
        return;
    }
    PageHolder::OnCommand(id, code, control);
}

} // namespace tovex::ui
