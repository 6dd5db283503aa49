#include "ui/kit/picture_box.h"

#include "platform/exception.h"
#include "platform/module.h"
#include "ui/kit/visual_styles.h"

#include <commctrl.h>

namespace tovex::ui
{
namespace
{

// A picture of the device's graphics memory is at most 200 lines high; the frame takes the rest.
constexpr int BoxHeight = 206;

} // namespace

HWND MakePictureBox(HWND parent, POINT topLeft, int width, int id)
{
    // Centred, a static control keeps its size whatever the bitmap's.
    const HWND box = CreateWindowExW(
        WS_EX_STATICEDGE, WC_STATICW, L"", WS_CHILD | WS_VISIBLE | SS_BITMAP | SS_CENTERIMAGE, topLeft.x, topLeft.y,
        width, Scale(BoxHeight), parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ThisModule(), nullptr);
    if (box == nullptr)
        throw EOSError(GetLastError());
    return box;
}

void ShowPicture(HWND box, HBITMAP bitmap)
{
    SendMessageW(box, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    InvalidateRect(box, nullptr, TRUE);
}

} // namespace tovex::ui
