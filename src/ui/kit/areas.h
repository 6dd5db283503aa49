// Rows that take an area of their own rather than a line of the page: a read-only text of several lines in a
// fixed-pitch font, for results that a page writes out; a list box that the page fills; and a holder in which a page
// shows pages of its own.
#pragma once

#include "ui/kit/fields.h"

namespace tovex::ui
{

// The control of a Memo, ListBox or Panel row, in bounds that the page gives it.
HWND MakeArea(HWND parent, const Field& spec, const RECT& bounds, int id);

} // namespace tovex::ui
