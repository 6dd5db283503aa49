#include "ui/kit/memo.h"

#include "platform/exception.h"
#include "platform/module.h"
#include "ui/kit/visual_styles.h"

#include <commctrl.h>

namespace tovex::ui
{
namespace
{

constexpr int VisibleLines = 8;

// The message font's height in a face whose letters all have one width.
HFONT FixedFont()
{
    static const HFONT font = [] {
        LOGFONTW face{};
        GetObjectW(MessageFont(), sizeof face, &face);
        face.lfWidth = 0;
        face.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        wcscpy_s(face.lfFaceName, L"Courier New");
        return CreateFontIndirectW(&face);
    }();
    return font;
}

int LineHeight(HWND window)
{
    const HDC dc = GetDC(window);
    const HGDIOBJ old = SelectObject(dc, FixedFont());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return metrics.tmHeight + metrics.tmExternalLeading;
}

} // namespace

HWND MakeMemo(HWND parent, POINT topLeft, int width, int id)
{
    const int height = VisibleLines * LineHeight(parent) + Scale(4);
    const HWND memo = CreateWindowExW(
        0, WC_EDITW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, topLeft.x,
        topLeft.y, width, height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ThisModule(), nullptr);
    if (memo == nullptr)
        throw EOSError(GetLastError());
    SendMessageW(memo, WM_SETFONT, reinterpret_cast<WPARAM>(FixedFont()), FALSE);
    return memo;
}

void SetLines(HWND memo, const std::vector<std::wstring>& lines)
{
    std::wstring text;
    for (const std::wstring& line : lines)
    {
        if (!text.empty())
            text += L"\r\n";
        text += line;
    }
    SetWindowTextW(memo, text.c_str());
}

} // namespace tovex::ui
