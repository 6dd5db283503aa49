#include "ui/dialogs/service_dialog.h"

#include "foundation/translation.h"
#include "platform/format.h"
#include "ui/dialogs/service_pages.h"
#include "ui/kit/visual_styles.h"

#include <commctrl.h>

#include <algorithm>

namespace tovex::ui
{
namespace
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

// The layout at 96 DPI of the least client area; the pages widen it.
constexpr int Width = 455;
constexpr int Height = 328;
constexpr int ListWidth = 153;
constexpr int RowHeight = 21;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;

constexpr int ListId = 10;

} // namespace

void ProcessMessages()
{
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    {
        // A quit belongs to the loop that waits for it.
        if (message.message == WM_QUIT)
        {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

TfmService::TfmService(const DriverClient& driver) : Dialog(L"Сервис", Width, Height), FDriver(driver), FPages(driver)
{
    SetWindowLongPtrW(Handle(), GWL_STYLE, GetWindowLongPtrW(Handle(), GWL_STYLE) & ~(WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    constexpr int bottom = Height - 8 - ButtonHeight;
    FListBox = AddControl(WC_LISTBOXW, L"",
                          WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                              LBS_NOINTEGRALHEIGHT,
                          {8, 8, 8 + ListWidth, bottom - 10}, AnchorLeft | AnchorTop | AnchorBottom, ListId);
    AddControl(WC_STATICW, L"", SS_ETCHEDHORZ, {8, bottom - 6, Width - 8, bottom - 4},
               AnchorLeft | AnchorRight | AnchorBottom);
    AddControl(WC_BUTTONW, GetRes(L"Закрыть"), BS_DEFPUSHBUTTON | WS_TABSTOP,
               {Width - 8 - ButtonWidth, bottom, Width - 8, bottom + ButtonHeight}, AnchorRight | AnchorBottom, IDOK);

    FData =
        std::make_unique<Panel>(Handle(), RECT{Scale(16 + ListWidth), Scale(8), Scale(Width - 8), Scale(bottom - 10)});
    AddPage(std::make_unique<TfmServiceInitialize>());
    AddPage(std::make_unique<TfmPicture>());
    AddPage(std::make_unique<TfmLoadFont>());
    AddPage(std::make_unique<TfmLoadFileOnSDCard>());
    for (int index = 0; index < FPages.GetCount(); ++index)
    {
        const std::wstring row = Format(L"%.2d. %s", index + 1, GetText(FPages.GetItem(index).Handle()));
        SendMessageW(FListBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    }
    FPages.UpdatePage();
    ShowPage(0);
}

TfmService::~TfmService() = default;

void TfmService::AddPage(std::unique_ptr<TParamPage> made)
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

void TfmService::ShowPage(int index)
{
    if (index == FIndex || index < 0 || index >= FPages.GetCount())
        return;
    const HWND page = FPages.GetItem(index).Handle();
    RECT panel{};
    GetClientRect(FData->Handle(), &panel);
    SetWindowPos(page, HWND_TOP, 0, 0, panel.right, panel.bottom, SWP_SHOWWINDOW);
    SendMessageW(FListBox, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    if (FIndex >= 0)
        ShowWindow(FPages.GetItem(FIndex).Handle(), SW_HIDE);
    FIndex = index;
}

void TfmService::OnCommand(int id, int code, HWND /*control*/)
{
    if (id != ListId || code != LBN_SELCHANGE)
        return;
    const int row = static_cast<int>(SendMessageW(FListBox, LB_GETCURSEL, 0, 0));
    if (row < 0)
        return;
    ShowPage(row);
    // The same property keeps the additional parameters dialog's page.
    FDriver.Set_ParamsPageIndex(row);
}

LRESULT TfmService::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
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
            if (FIndex >= 0)
                SetWindowPos(FPages.GetItem(FIndex).Handle(), nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOMOVE);
        }
        return result;
    }
    default:
        return Dialog::HandleMessage(message, wParam, lParam);
    }
}

} // namespace tovex::ui
