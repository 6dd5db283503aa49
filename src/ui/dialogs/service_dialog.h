// The service dialog: a technician's functions on the connected device, a page each, in a numbered list at the left.
#pragma once

#include "ui/kit/dialog.h"
#include "ui/pages/param_page.h"

#include <memory>

namespace tovex::ui
{

class Panel;

// The property page makes it on first use and keeps it, showing it modally as often as asked.
class TfmService final : public Dialog
{
public:
    // Builds the four pages, reads their values and shows the first.
    explicit TfmService(const DriverClient& driver);
    ~TfmService() override;

    void UpdatePage() const { FPages.UpdatePage(); }
    void UpdateObject() const { FPages.UpdateObject(); }

    // Nothing when the page is already shown.
    void ShowPage(int index);
    int PageIndex() const { return FIndex; }
    TParamPages& Pages() { return FPages; }
    HWND List() const { return FListBox; }

protected:
    void OnCommand(int id, int code, HWND control) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void AddPage(std::unique_ptr<TParamPage> page);

    DriverClient FDriver;
    std::unique_ptr<Panel> FData;
    // After the panel, so that the pages go before the window that holds them.
    TParamPages FPages;
    HWND FListBox = nullptr;
    int FIndex = -1;
};

} // namespace tovex::ui
