// A bar that shows how much of a long action is done, in percent; its value is the bar's position.
#pragma once

#include "platform/win32.h"

namespace tovex::ui
{

// Made at the top left of its row, the width given, with the range 0 to 100 and a smooth bar.
HWND MakeProgressBar(HWND parent, POINT topLeft, int width, int id);

int GetProgress(HWND bar);
void SetProgress(HWND bar, int percent);

} // namespace tovex::ui
