// The parameter blocks of commands that several operations send, and the bill acceptor's counters.
#pragma once

#include "platform/bytes.h"

#include <array>

namespace tovex
{

struct T2DBarcode
{
    std::uint32_t Password = 0;
    Byte BarcodeType = 0;
    std::uint16_t DataLength = 0;
    Byte BlockNumber = 0;
    Byte Parameter1 = 0;
    Byte Parameter2 = 0;
    Byte Parameter3 = 0;
    Byte Parameter4 = 0;
    Byte Parameter5 = 0;
    Byte Alignment = 0;
};

struct TBlockData
{
    std::uint32_t Password = 0;
    Byte BlockType = 0;
    Byte BlockNumber = 0;
    Bytes BlockData;
};

// How many bills of each type.
using TBanknotes = std::array<int, 24>;

} // namespace tovex
