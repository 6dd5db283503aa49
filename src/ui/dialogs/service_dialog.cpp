#include "ui/dialogs/service_dialog.h"

#include "foundation/translation.h"
#include "ui/dialogs/service_pages.h"

#include <commctrl.h>

namespace tovex::ui
{
namespace
{

// The layout at 96 DPI of the least client area; the pages widen it.
constexpr int Width = 455;
constexpr int Height = 328;
constexpr int ListWidth = 153;
constexpr int ButtonWidth = 75;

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

TfmService::TfmService(const DriverClient& driver) : PageHolder(L"Сервис", driver, Width, Height, ListWidth)
{
    const int bottom = ButtonsTop(Height);
    AddControl(WC_BUTTONW, GetRes(L"Закрыть"), BS_DEFPUSHBUTTON | WS_TABSTOP,
               {Width - 8 - ButtonWidth, bottom, Width - 8, bottom + ButtonHeight}, AnchorRight | AnchorBottom, IDOK);
    AddPage(std::make_unique<TfmServiceInitialize>());
    AddPage(std::make_unique<TfmPicture>());
    AddPage(std::make_unique<TfmLoadFont>());
    AddPage(std::make_unique<TfmLoadFileOnSDCard>());
    ListPages();
    UpdatePage();
    ShowPage(0);
}

} // namespace tovex::ui
