// Keeps child controls at their distances to the sides of their parent that they are anchored to.
#pragma once

#include "platform/win32.h"

#include <vector>

namespace tovex::ui
{

// Which sides of the parent a control keeps its distance to when the parent is resized.
enum Anchor : unsigned
{
    AnchorLeft = 1,
    AnchorTop = 2,
    AnchorRight = 4,
    AnchorBottom = 8,
};

class AnchorLayout
{
public:
    // The control's place now, against the parent's client size now, is the one that the anchors keep.
    void Add(HWND control, unsigned anchors);
    // Moves every control for the parent's new client size.
    void Resize(int width, int height) const;

private:
    struct Item
    {
        HWND Control;
        unsigned Anchors;
        RECT Bounds;
        SIZE Parent;
    };
    std::vector<Item> FItems;
};

} // namespace tovex::ui
