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

struct AreaClass
{
    const wchar_t* Name;
    DWORD Style;
    DWORD ExStyle;
};

AreaClass ClassOf(Kind kind)
{
    switch (kind)
    {
    case Kind::Memo:
        return {WC_EDITW,
                WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                WS_EX_CLIENTEDGE};
    case Kind::ListBox:
        return {WC_LISTBOXW, WS_TABSTOP | WS_GROUP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE};
    default:
        // A holder lets Tab move into the pages that it holds.
        return {WC_STATICW, 0, WS_EX_CONTROLPARENT};
    }
}

} // namespace

HWND MakeArea(HWND parent, const Field& spec, const RECT& bounds, int id)
{
    const AreaClass made = ClassOf(spec.Type);
    const HWND area = CreateWindowExW(made.ExStyle, made.Name, L"", WS_CHILD | WS_VISIBLE | made.Style, bounds.left,
                                      bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ThisModule(), nullptr);
    if (area == nullptr)
        throw EOSError(GetLastError());
    const HFONT font = spec.Type == Kind::Memo ? FixedPitchFont() : MessageFont();
    SendMessageW(area, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return area;
}

} // namespace tovex::ui
