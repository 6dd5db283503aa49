// A framed white area that shows a bitmap in its middle, cut at its edges when the bitmap is larger.
#pragma once

#include "platform/win32.h"

namespace tovex::ui
{

// Made at the top left of its row, the width given, as tall as the device's largest picture.
HWND MakePictureBox(HWND parent, POINT topLeft, int width, int id);

// The bitmap stays the caller's and must outlive its showing; null shows nothing.
void ShowPicture(HWND box, HBITMAP bitmap);

} // namespace tovex::ui
