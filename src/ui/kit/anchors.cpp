#include "ui/kit/anchors.h"

namespace tovex::ui
{
namespace
{

// One axis: a control anchored to both sides stretches, to the far side only it moves, otherwise it stays.
void Place(long& low, long& high, bool nearSide, bool farSide, long grown)
{
    if (farSide && nearSide)
        high += grown;
    else if (farSide)
    {
        low += grown;
        high += grown;
    }
}

} // namespace

void AnchorLayout::Add(HWND control, unsigned anchors)
{
    RECT bounds{};
    GetWindowRect(control, &bounds);
    const HWND parent = GetParent(control);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&bounds), 2);
    RECT client{};
    GetClientRect(parent, &client);
    FItems.push_back({control, anchors, bounds, {client.right, client.bottom}});
}

void AnchorLayout::Resize(int width, int height) const
{
    for (const Item& item : FItems)
    {
        RECT bounds = item.Bounds;
        Place(bounds.left, bounds.right, (item.Anchors & AnchorLeft) != 0, (item.Anchors & AnchorRight) != 0,
              width - item.Parent.cx);
        Place(bounds.top, bounds.bottom, (item.Anchors & AnchorTop) != 0, (item.Anchors & AnchorBottom) != 0,
              height - item.Parent.cy);
        SetWindowPos(item.Control, nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
                     bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

} // namespace tovex::ui
