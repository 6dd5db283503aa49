// The graphics memory of a simulated register, and the dots that it has printed from it.
#pragma once

#include "support/simulator/device.h"

namespace tovex::sim
{

// A row of printed dots, from the left edge; true is black.
using DotRow = std::vector<bool>;

struct GraphicsMemory
{
    // By line number; the classic lines hold 40 bytes, the 512 lines what they were loaded with. In both the leftmost
    // dot of a byte is its least significant bit.
    std::map<int, Octets> Lines;
    std::map<int, Octets> Lines512;
    // Every dot row printed, from graphics memory or as a single line, in order, scaled as the commands asked.
    std::vector<DotRow> Printed;
};

} // namespace tovex::sim
