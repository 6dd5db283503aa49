/*
 * Runs a dialog with a numbered list at the left and one visible page at the right. Pages are
 * added first, each widening the dialog where it does not fit; then the list is filled, and then a
 * page is shown. A row's number in the list is the page's index in FPages, and FIndex keeps the
 * one on view. A choice in the list changes the page and is also stored in the driver, while a
 * change of the dialog's size is passed on to the panel and the page.
 */
#include "ui/pages/page_holder.h"

#include "platform/format.h"
#include "ui/kit/visual_styles.h"

#include <commctrl.h>

#include <algorithm>

namespace tovex::ui
{
namespace
{

// At 96 DPI.
constexpr int RowHeight = 21;
constexpr int Gap = 8;

// OnCommand recognises the list by this number.
constexpr int ListId = 10;

} // namespace

// The borderless area in which the page shown lies.
class Panel final : public Window
{
public:
    Panel(HWND parent, RECT bounds)
    {
        // The control-parent style lets Tab go into the controls of the page, and clipping the
        // children keeps the panel from painting over it.
        CreateHandle(WS_EX_CONTROLPARENT, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, L"", parent, bounds);
    }
};

PageHolder::PageHolder(std::wstring_view caption, const DriverClient& driver, int width, int height, int listWidth)
    : Dialog(caption, width, height), FDriver(driver), FPages(driver)
{
    // Takes the minimise and maximise boxes from the style that the base class has set.
    SetWindowLongPtrW(Handle(), GWL_STYLE, GetWindowLongPtrW(Handle(), GWL_STYLE) & ~(WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    const int bottom = ButtonsTop(height);
    FListBox = AddControl(WC_LISTBOXW, L"",
                          WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                              LBS_NOINTEGRALHEIGHT,
                          {Gap, Gap, Gap + listWidth, bottom - 10}, AnchorLeft | AnchorTop | AnchorBottom, ListId);
    AddControl(WC_STATICW, L"", SS_ETCHEDHORZ, {Gap, bottom - 6, width - Gap, bottom - 4},
               AnchorLeft | AnchorRight | AnchorBottom);
    // Kept until the first page creates the panel, already scaled to pixels. Before scaling, a
    // width of 600 and a list of 150 make it run from 166 to 592.
    FDataBounds = {Scale(2 * Gap + listWidth), Scale(Gap), Scale(width - Gap), Scale(bottom - 10)};
}

// Defaulted here, where Panel is a complete type, which the pointer that owns it needs.
PageHolder::~PageHolder() = default;

int PageHolder::ButtonsTop(int height)
{
    return height - Gap - ButtonHeight;
}

void PageHolder::AddPage(std::unique_ptr<TParamPage> made)
{
    // Made with the first page, after the dialog's buttons, which Tab thus reaches after the list and before the page.
    if (!FData)
        FData = std::make_unique<Panel>(Handle(), FDataBounds);
    // FPages takes the page over; the reference stays valid for the steps below.
    TParamPage& page = FPages.Add(std::move(made));
    page.Place(FData->Handle());
    RECT client{};
    GetClientRect(FData->Handle(), &client);
    const SIZE size = page.DesignSize();
    // The dialog only ever grows. A page of 500 by 400 in a panel of 450 by 420 asks for 50 more
    // in width and nothing in height.
    const int wider = std::max<int>(0, size.cx - client.right);
    const int higher = std::max<int>(0, size.cy - client.bottom);
    if (wider > 0 || higher > 0)
        Grow(wider, higher);
    KeepMinimumSize();
}

// Refills the whole list with drawing off, so that it does not flicker; index 0 gives a row
// beginning "01. ". The reset also drops the selection, so this belongs before ShowPage.
void PageHolder::ListPages()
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

// The new page is put on top before the old one is hidden, so the bare panel does not flash
// between them. An index outside the pages, such as -1, clears the selection and hides the page on
// view.
void PageHolder::ShowPage(int index)
{
    // Needed for more than speed: with the same index, the steps below would hide the page they
    // had just shown.
    if (index == FIndex)
        return;
    const int count = FPages.GetCount();
    if (index >= 0 && index < count && FData)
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

// The list box sends this notice for the user's choices, not for the LB_SETCURSEL in ShowPage, so
// pages shown from code do not change the stored index.
void PageHolder::OnCommand(int id, int code, HWND /*control*/)
{
    if (id != ListId || code != LBN_SELCHANGE)
        return;
    const int row = static_cast<int>(SendMessageW(FListBox, LB_GETCURSEL, 0, 0));
    if (row < 0)
        return;
    ShowPage(row);
    FDriver.Set_ParamsPageIndex(row);
}

namespace
{

void DrawPageRow(const DRAWITEMSTRUCT& item)
{
    // An empty list that gets the focus asks for a row of -1, which has no text.
    if (item.itemID == static_cast<UINT>(-1))
        return;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const int length = static_cast<int>(SendMessageW(item.hwndItem, LB_GETTEXTLEN, item.itemID, 0));
    // One place more for the null that LB_GETTEXT writes, cut off again below. An error length of
    // -1 counts as 0.
    std::wstring text(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
    SendMessageW(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::max(length, 0)));
    RECT bounds = item.rcItem;
    bounds.left += Scale(2);
    const HGDIOBJ old = SelectObject(item.hDC, MessageFont());
    // Without DT_NOPREFIX, an ampersand in a page's title would be drawn as an underline.
    DrawTextW(item.hDC, text.c_str(), -1, &bounds, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // The device context is lent by the list, so its own font goes back in.
    SelectObject(item.hDC, old);
    if ((item.itemState & ODS_FOCUS) != 0)
        DrawFocusRect(item.hDC, &item.rcItem);
}

} // namespace

LRESULT PageHolder::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    // For a list with rows of fixed height this comes while the list is being created, inside the
    // constructor, so it must not use FListBox or FData.
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = static_cast<UINT>(Scale(RowHeight));
        return TRUE;
    case WM_DRAWITEM:
        DrawPageRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_SIZE:
    {
        // The base class goes first, as it moves the anchored list, whose new place decides that
        // of the panel.
        const LRESULT result = Dialog::HandleMessage(message, wParam, lParam);
        if (!FData)
            return result;
        // The panel takes what lies right of the list, and the page shown, if any, fills it.
        RECT bounds{};
        GetWindowRect(FListBox, &bounds);
        // Both corners are turned from screen into client coordinates. At 96 DPI, a client width
        // of 600 and a list ending at 158 leave 600 - 8 - 166 = 426 for the panel.
        MapWindowPoints(HWND_DESKTOP, Handle(), reinterpret_cast<POINT*>(&bounds), 2);
        const int width = LOWORD(lParam) - Scale(Gap) - (bounds.right + Scale(Gap));
        const int height = bounds.bottom - bounds.top;
        SetWindowPos(FData->Handle(), nullptr, bounds.right + Scale(Gap), bounds.top, width, height, SWP_NOZORDER);
        // Hidden pages are left at their old size; ShowPage fits each to the panel when its turn
        // comes.
        if (FIndex >= 0 && FIndex < FPages.GetCount())
            SetWindowPos(FPages.GetItem(FIndex).Handle(), nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOMOVE);
        return result;
    }
    default:
        return Dialog::HandleMessage(message, wParam, lParam);
    }
}

} // namespace tovex::ui
