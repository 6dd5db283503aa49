#include "ui/kit/hints.h"

#include "platform/exception.h"
#include "platform/module.h"
#include "ui/kit/visual_styles.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace tovex::ui
{
namespace
{

// Wide enough for a line of a hint; without a width the tooltip ignores line breaks.
constexpr int HintWidth = 400;
constexpr int LongestHint = 1024;

TTTOOLINFOW Tool(HWND owner, HWND control)
{
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = owner;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    return tool;
}

} // namespace

Hints::~Hints()
{
    if (FTooltip != nullptr)
        DestroyWindow(FTooltip);
}

void Hints::Set(HWND owner, HWND control, std::wstring_view text)
{
    if (FTooltip == nullptr)
    {
        const VisualStyles styles;
        FTooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                                   ThisModule(), nullptr);
        if (FTooltip == nullptr)
            throw EOSError(GetLastError());
        SendMessageW(FTooltip, TTM_SETMAXTIPWIDTH, 0, Scale(HintWidth));
        SendMessageW(FTooltip, WM_SETFONT, reinterpret_cast<WPARAM>(MessageFont()), FALSE);
    }
    TTTOOLINFOW tool = Tool(GetParent(control), control);
    SendMessageW(FTooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (text.empty())
        return;
    std::wstring copy(text);
    tool.lpszText = copy.data();
    // The tooltip keeps its own copy of the text.
    SendMessageW(FTooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

std::wstring Hints::Get(HWND control) const
{
    if (FTooltip == nullptr)
        return {};
    std::vector<wchar_t> text(LongestHint, L'\0');
    TTTOOLINFOW tool = Tool(GetParent(control), control);
    tool.lpszText = text.data();
    if (SendMessageW(FTooltip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)) == FALSE)
        return {};
    SendMessageW(FTooltip, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
    return text.data();
}

} // namespace tovex::ui
