// A read-only block of text lines in a fixed-pitch font, for reports that line up in columns.
#pragma once

#include "platform/win32.h"

#include <string>
#include <vector>

namespace tovex::ui
{

// Made at the top left of its row, the width given and tall enough for a few lines; its text is the control's text.
HWND MakeMemo(HWND parent, POINT topLeft, int width, int id);

// Replaces every line at once, so that the memo is drawn once.
void SetLines(HWND memo, const std::vector<std::wstring>& lines);

} // namespace tovex::ui
