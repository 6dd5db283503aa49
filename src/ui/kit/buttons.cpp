#include "ui/kit/buttons.h"

#include <cwchar>

namespace tovex::ui
{
namespace
{

constexpr wchar_t SwitchedOff[] = L"TovexSwitchedOff";

bool IsPushButton(HWND window)
{
    wchar_t name[16]{};
    GetClassNameW(window, name, 16);
    if (_wcsicmp(name, L"Button") != 0)
        return false;
    const auto type = GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

void EnableButton(HWND button, bool enable)
{
    if (!enable && IsWindowEnabled(button))
    {
        SetPropW(button, SwitchedOff, reinterpret_cast<HANDLE>(1));
        EnableWindow(button, FALSE);
    }
    else if (enable && RemovePropW(button, SwitchedOff) != nullptr)
        EnableWindow(button, TRUE);
}

} // namespace

void EnableButtons(HWND window, bool enable, HWND& focused)
{
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        EnableButtons(child, enable, focused);
    if (!IsPushButton(window))
        return;
    if (!enable && GetFocus() == window)
        focused = window;
    EnableButton(window, enable);
    if (enable && focused == window && IsWindowVisible(window) && IsWindowEnabled(window))
        SetFocus(window);
}

} // namespace tovex::ui
