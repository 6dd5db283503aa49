#include "ui/kit/areas.h"

#include "platform/exception.h"
#include "platform/module.h"
#include "ui/kit/visual_styles.h"

#include <commctrl.h>

namespace tovex::ui
{
namespace
{

constexpr int MemoFontSize = 9; // points

// Made once and kept for the process, as the message font is.
HFONT FixedPitchFont()
{
    static const HFONT font = [] {
        const HDC screen = GetDC(nullptr);
        const int height = -MulDiv(MemoFontSize, GetDeviceCaps(screen, LOGPIXELSY), 72);
        ReleaseDC(nullptr, screen);
        return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, L"Courier New");
    }();
    return font;
}

} // namespace

HWND MakeArea(HWND parent, const Field& spec, const RECT& bounds, int id)
{
    const bool memo = spec.Type == Kind::Memo;
    const DWORD style =
        memo ? WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL : 0;
    // A holder lets Tab move into the pages that it holds.
    const HWND area = CreateWindowExW(memo ? WS_EX_CLIENTEDGE : WS_EX_CONTROLPARENT, memo ? WC_EDITW : WC_STATICW, L"",
                                      WS_CHILD | WS_VISIBLE | style, bounds.left, bounds.top,
                                      bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ThisModule(), nullptr);
    if (area == nullptr)
        throw EOSError(GetLastError());
    SendMessageW(area, WM_SETFONT, reinterpret_cast<WPARAM>(memo ? FixedPitchFont() : MessageFont()), FALSE);
    return area;
}

} // namespace tovex::ui
