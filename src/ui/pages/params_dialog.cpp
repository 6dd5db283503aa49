#include "ui/pages/params_dialog.h"

#include "foundation/translation.h"
#include "platform/format.h"
#include "ui/kit/visual_styles.h"

#include <commctrl.h>

namespace tovex::ui
{

// The borderless area in which the page shown lies.
class Panel final : public Window
{
public:
    Panel(HWND parent, RECT bounds)
    {
        CreateHandle(WS_EX_CONTROLPARENT, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, L"", parent, bounds);
    }
};

namespace
{

// The layout at 96 DPI of a client area of 498 x 344.
constexpr int Width = 498;
constexpr int Height = 344;
constexpr int ListWidth = 160;
constexpr int RowHeight = 21;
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
    TParamPage& page = FPages.Add(std::move(made));
    page.Place(FData->Handle());
    RECT panel{};
    GetClientRect(FData->Handle(), &panel);
    const SIZE size = page.DesignSize();
    const int wider = std::max<int>(0, size.cx - panel.right);
    const int higher = std::max<int>(0, size.cy - panel.bottom);
    if (wider > 0 || higher > 0)
        Grow(wider, higher);
    KeepMinimumSize();
}

void TfmParams::UpdatePages()
{
    SendMessageW(FListBox, WM_SETREDRAW, FALSE, 0);
    SendMessageW(FListBox, LB_RESETCONTENT, 0, 0);
    for (int index = 0; index < FPages.GetCount(); ++index)
    {
        const std::wstring row = Format(L"%.2d. %s", index + 1, GetText(FPages.GetItem(index).Handle()));
        SendMessageW(FListBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    }
    SendMessageW(FListBox, WM_SETREDRAW, TRUE, 0);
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
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = static_cast<UINT>(Scale(RowHeight));
        return TRUE;
    case WM_DRAWITEM:
    {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item.itemID == static_cast<UINT>(-1))
            return TRUE;
        const bool selected = (item.itemState & ODS_SELECTED) != 0;
        FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        SetBkMode(item.hDC, TRANSPARENT);
        SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        const int length = static_cast<int>(SendMessageW(item.hwndItem, LB_GETTEXTLEN, item.itemID, 0));
        std::wstring text(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
        SendMessageW(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(std::max(length, 0)));
        RECT bounds = item.rcItem;
        bounds.left += Scale(2);
        const HGDIOBJ old = SelectObject(item.hDC, MessageFont());
        DrawTextW(item.hDC, text.c_str(), -1, &bounds, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        SelectObject(item.hDC, old);
        if ((item.itemState & ODS_FOCUS) != 0)
            DrawFocusRect(item.hDC, &item.rcItem);
        return TRUE;
    }
    case WM_SIZE:
    {
        const LRESULT result = Dialog::HandleMessage(message, wParam, lParam);
        // The panel takes the rest of the client area, and the page shown fills it.
        RECT list{};
        GetWindowRect(FListBox, &list);
        MapWindowPoints(HWND_DESKTOP, Handle(), reinterpret_cast<POINT*>(&list), 2);
        const int width = LOWORD(lParam) - Scale(8) - (list.right + Scale(8));
        const int height = list.bottom - list.top;
        if (FData)
        {
            SetWindowPos(FData->Handle(), nullptr, list.right + Scale(8), list.top, width, height, SWP_NOZORDER);
            if (FIndex >= 0 && FIndex < FPages.GetCount())
                SetWindowPos(FPages.GetItem(FIndex).Handle(), nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOMOVE);
        }
        return result;
    }
    default:
        return Dialog::HandleMessage(message, wParam, lParam);
    }
}

} // namespace tovex::ui
