#include "ui/pages/params_dialog.h"

#include "foundation/translation.h"
#include "platform/format.h"
#include "ui/kit/visual_styles.h"
#include "ui/pages/page_holder.h"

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
constexpr int ButtonHeight = 25;
constexpr int DefaultsWidth = 110;

constexpr int ListId = 10;
constexpr int DefaultsId = 11;

} // namespace

TfmParams::TfmParams(const DriverClient& driver, const std::vector<PageMaker>& pages)
    : Dialog(L"Дополнительные параметры", Width, Height), FDriver(driver), FPages(driver)
{
    SetWindowLongPtrW(Handle(), GWL_STYLE, GetWindowLongPtrW(Handle(), GWL_STYLE) & ~(WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    constexpr int bottom = Height - 8 - ButtonHeight;
    FListBox = AddControl(WC_LISTBOXW, L"",
                          WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                              LBS_NOINTEGRALHEIGHT,
                          {8, 8, 8 + ListWidth, bottom - 10}, AnchorLeft | AnchorTop | AnchorBottom, ListId);
    AddControl(WC_STATICW, L"", SS_ETCHEDHORZ, {8, bottom - 6, Width - 8, bottom - 4},
               AnchorLeft | AnchorRight | AnchorBottom);
    AddControl(WC_BUTTONW, GetRes(L"По умолчанию"), BS_PUSHBUTTON | WS_TABSTOP,
               {8, bottom, 8 + DefaultsWidth, bottom + ButtonHeight}, AnchorLeft | AnchorBottom, DefaultsId);
    AddControl(WC_BUTTONW, L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP,
               {Width - 16 - 2 * ButtonWidth, bottom, Width - 16 - ButtonWidth, bottom + ButtonHeight},
               AnchorRight | AnchorBottom, IDOK);
    AddControl(WC_BUTTONW, GetRes(L"Отмена"), BS_PUSHBUTTON | WS_TABSTOP,
               {Width - 8 - ButtonWidth, bottom, Width - 8, bottom + ButtonHeight}, AnchorRight | AnchorBottom,
               IDCANCEL);

    const RECT data{Scale(16 + ListWidth), Scale(8), Scale(Width - 8), Scale(bottom - 10)};
    FData = std::make_unique<Panel>(Handle(), data);
    for (const PageMaker& make : pages)
        AddPage(make());
    UpdatePages();
    ShowPage(FDriver.Get_ParamsPageIndex());
}

TfmParams::~TfmParams() = default;

void TfmParams::AddPage(std::unique_ptr<TParamPage> made)
{
    HoldPage(*this, *FData, FPages.Add(std::move(made)));
}

void TfmParams::UpdatePages()
{
    ListPages(FListBox, FPages);
}

void TfmParams::ShowPage(int index)
{
    if (index == FIndex)
        return;
    const int count = FPages.GetCount();
    if (index >= 0 && index < count)
    {
        const HWND page = FPages.GetItem(index).Handle();
        RECT panel{};
        GetClientRect(FData->Handle(), &panel);
        SetWindowPos(page, HWND_TOP, 0, 0, panel.right, panel.bottom, SWP_SHOWWINDOW);
        SendMessageW(FListBox, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
    else
        SendMessageW(FListBox, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    if (FIndex >= 0 && FIndex < count)
        ShowWindow(FPages.GetItem(FIndex).Handle(), SW_HIDE);
    FIndex = index;
}

void TfmParams::OnOK()
{
    FPages.UpdateObject();
    const int saved = FDriver.SaveParams();
    if (saved != 0)
        throw Exception(Format(L"(%d) %s", FDriver.Get_ResultCode(), FDriver.Get_ResultCodeDescription()));
    Close(IDOK);
}

void TfmParams::OnCommand(int id, int code, HWND /*control*/)
{
    if (id == ListId && code == LBN_SELCHANGE)
    {
        const int row = static_cast<int>(SendMessageW(FListBox, LB_GETCURSEL, 0, 0));
        if (row < 0)
            return;
        ShowPage(row);
        FDriver.Set_ParamsPageIndex(row);
    }
    else if (id == DefaultsId && code == BN_CLICKED && FIndex >= 0 && FIndex < FPages.GetCount())
        FPages.GetItem(FIndex).SetDefaults();
}

LRESULT TfmParams::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = static_cast<UINT>(PageRowHeight());
        return TRUE;
    case WM_DRAWITEM:
        DrawPageRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_SIZE:
    {
        const LRESULT result = Dialog::HandleMessage(message, wParam, lParam);
        if (FData)
            FitPanel(Handle(), LOWORD(lParam), FListBox, *FData,
                     FIndex >= 0 && FIndex < FPages.GetCount() ? FPages.GetItem(FIndex).Handle() : nullptr);
        return result;
    }
    default:
        return Dialog::HandleMessage(message, wParam, lParam);
    }
}

} // namespace tovex::ui
