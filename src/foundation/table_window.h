// The remembered place of the window in which each device table is edited.
#pragma once

#include "platform/registry.h"

#include <optional>

namespace tovex
{

struct WindowBounds
{
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    bool operator==(const WindowBounds&) const = default;
};

// Neither fails. Reading gives nothing unless all four values are there.
std::optional<WindowBounds> ReadTableWindowParams(int tableNumber, RegistryRoot root);
void SaveTableWindowParams(int tableNumber, const WindowBounds& bounds, RegistryRoot root);

} // namespace tovex
