// Bits, integers, packed decimals and fixed-width fields of device data. Offsets count from 0, and nothing here fails.
#pragma once

#include "platform/bytes.h"

#include <concepts>

namespace tovex
{

// Bit numbers wrap at 32.
constexpr bool TestBit(std::int64_t value, int bit)
{
    return (value >> (bit & 31) & 1) != 0;
}

// A bit that the value's type lacks changes nothing.
template <std::integral Integer>
constexpr void SetBit(Integer& value, int bit)
{
    value = static_cast<Integer>(value | 1U << (bit & 31));
}

// Each byte with its bits in reverse order.
Byte SwapByte(Byte value);
Bytes SwapBytes(ByteView data);

// Little-endian and without sign extension; 0 unless the size is 1 to 8 and the data hold the whole field.
std::int64_t BinToInt(ByteView data, std::size_t offset, std::size_t size);
// The low bytes of the value, little-endian; none unless the size is 1 to 8.
Bytes IntToBin(std::int64_t value, std::size_t size);

// Two decimal digits a byte, at least one byte; the sign is dropped. 12345 gives 45 23 01, and 01 23 45 in form 2.
Bytes Int64ToBCDStr(std::int64_t value);
Bytes Int64ToBCDStr2(std::int64_t value);
// The most significant pair first. Half-bytes above 9 count at their value.
std::int64_t BCDStrToInt2(ByteView data);

// Exactly `size` bytes: the first bytes of longer data, or shorter data filled up.
Bytes AddLeadingZeroBytes(ByteView data, std::size_t size);
Bytes AddFinalZeroBytes(ByteView data, std::size_t size);
Bytes AddFinalSpaces(ByteView data, std::size_t size);

} // namespace tovex
