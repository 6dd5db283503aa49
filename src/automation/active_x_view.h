// The window of a control: the library's picture in a small raised square. It takes no input.
#pragma once

#include "platform/handle.h"

namespace tovex
{

class TActiveXView
{
public:
    static constexpr int Side = 40; // pixels

    TActiveXView(HWND parent, const RECT& bounds);

    HWND Window() const { return FWindow.get(); }
    void Move(const RECT& bounds);

    // Containers also draw a control that has no window.
    static void Paint(HDC canvas, RECT bounds);

private:
    Owned<HWND, DestroyWindow> FWindow;
};

} // namespace tovex
