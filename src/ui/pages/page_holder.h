// What the dialogs that hold settings pages share: a numbered list of the pages at the left, beside it the panel in
// which the chosen page lies, and under both a line over the dialog's own buttons.
#pragma once

#include "ui/kit/dialog.h"
#include "ui/pages/param_page.h"

#include <memory>

namespace tovex::ui
{

class Panel;

class PageHolder : public Dialog
{
public:
    ~PageHolder() override;

    void UpdatePage() const { FPages.UpdatePage(); }
    void UpdateObject() const { FPages.UpdateObject(); }

    // Nothing when the page is shown already. An index outside the list shows no page and selects no row.
    void ShowPage(int index);
    int PageIndex() const { return FIndex; }
    TParamPages& Pages() { return FPages; }
    HWND List() const { return FListBox; }

protected:
    // The least client area and the list's width, at 96 DPI. The dialog makes its buttons on its bottom line, from the
    // top given by ButtonsTop, before it adds its pages.
    PageHolder(std::wstring_view caption, const DriverClient& driver, int width, int height, int listWidth);
    static int ButtonsTop(int height);
    static constexpr int ButtonHeight = 25;

    const DriverClient& Driver() const { return FDriver; }
    // Puts the page into the panel, hidden, and grows the dialog when the page needs more room than the panel has;
    // the dialog's present size becomes its least.
    void AddPage(std::unique_ptr<TParamPage> page);
    // One row a page, numbered from 01.
    void ListPages();

    // A click on a row shows its page and keeps its index in the driver object's ParamsPageIndex at once.
    void OnCommand(int id, int code, HWND control) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    DriverClient FDriver;
    RECT FDataBounds{};
    std::unique_ptr<Panel> FData;
    // After the panel, so that the pages go before the window that holds them.
    TParamPages FPages;
    HWND FListBox = nullptr;
    int FIndex = -1;
};

} // namespace tovex::ui
