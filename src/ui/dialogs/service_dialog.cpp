#include "ui/dialogs/service_dialog.h"

#include "foundation/translation.h"
#include "ui/dialogs/service_pages.h"
#include "ui/kit/visual_styles.h"
#include "ui/pages/page_holder.h"

#include <commctrl.h>

#include <algorithm>

namespace tovex::ui
{
namespace
{

// The layout at 96 DPI of the least client area; the pages widen it.
constexpr int Width = 455;
constexpr int Height = 328;
constexpr int ListWidth = 153;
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
    ListPages(FListBox, FPages);
    FPages.UpdatePage();
    ShowPage(0);
}

TfmService::~TfmService() = default;

void TfmService::AddPage(std::unique_ptr<TParamPage> made)
{
    HoldPage(*this, *FData, FPages.Add(std::move(made)));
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
                     FIndex >= 0 ? FPages.GetItem(FIndex).Handle() : nullptr);
        return result;
    }
    default:
        return Dialog::HandleMessage(message, wParam, lParam);
    }
}

} // namespace tovex::ui
