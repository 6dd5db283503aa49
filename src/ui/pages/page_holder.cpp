#include "ui/pages/page_holder.h"

#include "platform/format.h"
#include "ui/kit/visual_styles.h"

#include <algorithm>

namespace tovex::ui
{
namespace
{

// At 96 DPI.
constexpr int RowHeight = 21;
constexpr int Gap = 8;

} // namespace

Panel::Panel(HWND parent, RECT bounds)
{
    CreateHandle(WS_EX_CONTROLPARENT, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, L"", parent, bounds);
}

void HoldPage(Dialog& dialog, const Panel& panel, TParamPage& page)
{
    page.Place(panel.Handle());
    RECT client{};
    GetClientRect(panel.Handle(), &client);
    const SIZE size = page.DesignSize();
    const int wider = std::max<int>(0, size.cx - client.right);
    const int higher = std::max<int>(0, size.cy - client.bottom);
    if (wider > 0 || higher > 0)
        dialog.Grow(wider, higher);
    dialog.KeepMinimumSize();
}

void ListPages(HWND list, const TParamPages& pages)
{
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (int index = 0; index < pages.GetCount(); ++index)
    {
        const std::wstring row = Format(L"%.2d. %s", index + 1, GetText(pages.GetItem(index).Handle()));
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

int PageRowHeight()
{
    return Scale(RowHeight);
}

void DrawPageRow(const DRAWITEMSTRUCT& item)
{
    if (item.itemID == static_cast<UINT>(-1))
        return;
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
}

void FitPanel(HWND dialog, int clientWidth, HWND list, const Panel& panel, HWND page)
{
    RECT bounds{};
    GetWindowRect(list, &bounds);
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&bounds), 2);
    const int width = clientWidth - Scale(Gap) - (bounds.right + Scale(Gap));
    const int height = bounds.bottom - bounds.top;
    SetWindowPos(panel.Handle(), nullptr, bounds.right + Scale(Gap), bounds.top, width, height, SWP_NOZORDER);
    if (page != nullptr)
        SetWindowPos(page, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOMOVE);
}

} // namespace tovex::ui
