// The additional parameters dialog: a numbered list of settings pages at the left and the chosen page beside it.
#pragma once

#include "ui/kit/dialog.h"
#include "ui/pages/param_page.h"

#include <functional>
#include <memory>
#include <vector>

namespace tovex::ui
{

class Panel;

using PageMaker = std::function<std::unique_ptr<TParamPage>()>;

// The pages of the dialog, in the order of its list.
const std::vector<PageMaker>& AdditionalPages();

class TfmParams final : public Dialog
{
public:
    // Builds every page and shows the page that the driver object remembers.
    explicit TfmParams(const DriverClient& driver, const std::vector<PageMaker>& pages = AdditionalPages());
    ~TfmParams() override;

    void UpdatePage() const { FPages.UpdatePage(); }
    void UpdateObject() const { FPages.UpdateObject(); }

    // An index outside the list shows no page and selects no row.
    void ShowPage(int index);
    int PageIndex() const { return FIndex; }
    TParamPages& Pages() { return FPages; }

    HWND List() const { return FListBox; }

protected:
    void OnOK() override;
    void OnCommand(int id, int code, HWND control) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void AddPage(std::unique_ptr<TParamPage> page);
    void UpdatePages();

    DriverClient FDriver;
    std::unique_ptr<Panel> FData;
    // After the panel, so that the pages go before the window that holds them.
    TParamPages FPages;
    HWND FListBox = nullptr;
    int FIndex = -1;
};

} // namespace tovex::ui
