#include "ui/kit/progress_bar.h"

#include "platform/exception.h"
#include "platform/module.h"
#include "ui/kit/visual_styles.h"

#include <commctrl.h>

namespace tovex::ui
{
namespace
{

constexpr int BarHeight = 18;

} // namespace

HWND MakeProgressBar(HWND parent, POINT topLeft, int width, int id)
{
    const HWND bar = CreateWindowExW(0, PROGRESS_CLASSW, nullptr, WS_CHILD | WS_VISIBLE | PBS_SMOOTH, topLeft.x,
                                     topLeft.y, width, Scale(BarHeight), parent,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ThisModule(), nullptr);
    if (bar == nullptr)
        throw EOSError(GetLastError());
    SendMessageW(bar, PBM_SETRANGE32, 0, 100);
    return bar;
}

int GetProgress(HWND bar)
{
    return static_cast<int>(SendMessageW(bar, PBM_GETPOS, 0, 0));
}

void SetProgress(HWND bar, int percent)
{
    SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
}

} // namespace tovex::ui
