// How the settings screens look: the system's message font, sizes scaled for the screen's DPI, and the common
// controls of version 6 through the library's own manifest, whatever the host's manifest says.
#pragma once

#include "platform/win32.h"

namespace tovex::ui
{

// The font of message boxes, made once and kept for the process.
HFONT MessageFont();

// A length laid out at 96 DPI, at the screen's DPI.
int Scale(int pixels);

// While it lives, windows made on this thread use the library's manifest. Without one (a test program that has none)
// it changes nothing. It also registers the common control classes once.
class VisualStyles
{
public:
    VisualStyles();
    VisualStyles(const VisualStyles&) = delete;
    VisualStyles& operator=(const VisualStyles&) = delete;
    ~VisualStyles();

private:
    ULONG_PTR FCookie = 0;
    bool FActive = false;
};

} // namespace tovex::ui
