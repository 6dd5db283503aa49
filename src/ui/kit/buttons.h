// Switching a form's push buttons off while a long action runs, so that no second one starts, and back on after it.
#pragma once

#include "platform/win32.h"

namespace tovex::ui
{

// Off: every enabled push button in the window's tree is disabled and marked; the one that had the focus is kept in
// focused. On: only the marked buttons come back, and focused gets the focus again if it can take it. Buttons that
// were already disabled, and controls of other kinds, keep their state.
void EnableButtons(HWND window, bool enable, HWND& focused);

// Buttons off for the life of the scope.
class ButtonsOff
{
public:
    explicit ButtonsOff(HWND window) : FWindow(window) { EnableButtons(FWindow, false, FFocused); }
    ButtonsOff(const ButtonsOff&) = delete;
    ButtonsOff& operator=(const ButtonsOff&) = delete;
    ~ButtonsOff() { EnableButtons(FWindow, true, FFocused); }

private:
    HWND FWindow;
    HWND FFocused = nullptr;
};

} // namespace tovex::ui
