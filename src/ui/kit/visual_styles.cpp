#include "ui/kit/visual_styles.h"

#include "platform/module.h"

#include <commctrl.h>

namespace tovex::ui
{
namespace
{

// The resource number by which a library's manifest is found (ISOLATIONAWARE_MANIFEST_RESOURCE_ID).
constexpr WORD ManifestResource = 2;

HANDLE LibraryContext()
{
    static const HANDLE context = [] {
        if (FindResourceW(ThisModule(), MAKEINTRESOURCEW(ManifestResource), MAKEINTRESOURCEW(24)) == nullptr)
            return INVALID_HANDLE_VALUE;
        ACTCTXW request{};
        request.cbSize = sizeof request;
        request.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
        request.hModule = ThisModule();
        request.lpResourceName = MAKEINTRESOURCEW(ManifestResource);
        return CreateActCtxW(&request);
    }();
    return context;
}

} // namespace

HFONT MessageFont()
{
    static const HFONT font = [] {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
            return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        return CreateFontIndirectW(&metrics.lfMessageFont);
    }();
    return font;
}

int Scale(int pixels)
{
    static const int dpi = [] {
        const HDC screen = GetDC(nullptr);
        const int value = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return value > 0 ? value : 96;
    }();
    return MulDiv(pixels, dpi, 96);
}

VisualStyles::VisualStyles()
{
    const HANDLE context = LibraryContext();
    if (context != INVALID_HANDLE_VALUE)
        FActive = ActivateActCtx(context, &FCookie) != FALSE;
    static const bool registered = [] {
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_PROGRESS_CLASS |
                                                         ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES};
        return InitCommonControlsEx(&classes) != FALSE;
    }();
    (void)registered;
}

VisualStyles::~VisualStyles()
{
    if (FActive)
        DeactivateActCtx(0, FCookie);
}

} // namespace tovex::ui
