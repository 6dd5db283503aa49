#include "ui/kit/progress.h"

#include "foundation/translation.h"
#include "ui/kit/dialog.h"

#include <commctrl.h>

#include <exception>
#include <thread>

namespace tovex::ui
{
namespace
{

constexpr UINT WorkEnded = WM_APP + 1;
constexpr UINT WorkPercent = WM_APP + 2;

class ProgressDialog final : public Dialog
{
public:
    explicit ProgressDialog(std::wstring_view text) : Dialog(L"", 360, 110)
    {
        AddControl(WC_STATICW, GetRes(text), SS_LEFT | SS_NOPREFIX, {12, 12, 348, 44},
                   AnchorLeft | AnchorTop | AnchorRight);
        FBar = AddControl(PROGRESS_CLASSW, L"", PBS_MARQUEE, {12, 48, 348, 66}, AnchorLeft | AnchorTop | AnchorRight);
        SendMessageW(FBar, PBM_SETMARQUEE, TRUE, 30);
        FStop = AddControl(WC_BUTTONW, GetRes(L"Стоп"), BS_DEFPUSHBUTTON | WS_TABSTOP, {264, 76, 348, 100},
                           AnchorRight | AnchorBottom, IDCANCEL);
    }

    std::stop_source Stop;

protected:
    void OnOK() override {}
    void OnCancel() override
    {
        Stop.request_stop();
        EnableWindow(FStop, FALSE);
    }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WorkEnded)
        {
            Close(IDOK);
            return 0;
        }
        if (message == WorkPercent)
        {
            SetWindowLongPtrW(FBar, GWL_STYLE, GetWindowLongPtrW(FBar, GWL_STYLE) & ~PBS_MARQUEE);
            SendMessageW(FBar, PBM_SETPOS, wParam, 0);
            return 0;
        }
        return Dialog::HandleMessage(message, wParam, lParam);
    }

private:
    HWND FBar = nullptr;
    HWND FStop = nullptr;
};

} // namespace

void ProgressReport::Percent(int value) const
{
    PostMessageW(FWindow, WorkPercent, static_cast<WPARAM>(value), 0);
}

void RunWithProgress(HWND owner, std::wstring_view text,
                     const std::function<void(std::stop_token, const ProgressReport&)>& work)
{
    ProgressDialog dialog(text);
    std::exception_ptr failure;
    const HWND window = dialog.Handle();
    {
        std::jthread worker([&, token = dialog.Stop.get_token()] {
            try
            {
                work(token, ProgressReport(window));
            }
            catch (...)
            {
                failure = std::current_exception();
            }
            PostMessageW(window, WorkEnded, 0, 0);
        });
        dialog.ShowModal(owner);
        dialog.Stop.request_stop();
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace tovex::ui
