// What the dialogs that hold settings pages share: a numbered list of the pages at the left, and beside it the panel
// in which the chosen page lies.
#pragma once

#include "ui/kit/dialog.h"
#include "ui/pages/param_page.h"

namespace tovex::ui
{

// The borderless area in which the page shown lies.
class Panel final : public Window
{
public:
    Panel(HWND parent, RECT bounds);
};

// Puts the page into the panel, hidden, and grows the dialog when the page needs more room than the panel has; the
// dialog's present size becomes its least.
void HoldPage(Dialog& dialog, const Panel& panel, TParamPage& page);

// One row a page, numbered from 01.
void ListPages(HWND list, const TParamPages& pages);

// The list's rows are drawn by its dialog: their height, and a row.
int PageRowHeight();
void DrawPageRow(const DRAWITEMSTRUCT& item);

// After a resize of the dialog's client area to the width given: the panel takes what lies right of the list, and the
// page shown, if any, fills it.
void FitPanel(HWND dialog, int clientWidth, HWND list, const Panel& panel, HWND page);

} // namespace tovex::ui
