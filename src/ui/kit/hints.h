// The hints of a form's controls: a tooltip that shows a control's text when the mouse rests on it.
#pragma once

#include "platform/win32.h"

#include <string_view>

namespace tovex::ui
{

class Hints
{
public:
    Hints() = default;
    Hints(const Hints&) = delete;
    Hints& operator=(const Hints&) = delete;
    ~Hints();

    // Gives the control the hint, or replaces the one it has; an empty text removes it. Line breaks are kept.
    void Set(HWND owner, HWND control, std::wstring_view text);
    // The hint that the control has; empty when none.
    std::wstring Get(HWND control) const;

private:
    HWND FTooltip = nullptr;
};

} // namespace tovex::ui
