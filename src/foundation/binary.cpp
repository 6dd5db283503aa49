#include "foundation/binary.h"

#include <algorithm>

namespace tovex
{
namespace
{

bool IsIntegerSize(std::size_t size)
{
    return size >= 1 && size <= sizeof(std::int64_t);
}

} // namespace

Byte SwapByte(Byte value)
{
    Byte swapped = 0;
    for (int bit = 0; bit < 8; ++bit)
    {
        if (TestBit(value, bit))
            SetBit(swapped, 7 - bit);
    }
    return swapped;
}

Bytes SwapBytes(ByteView data)
{
    Bytes swapped(data.size());
    std::ranges::transform(data, swapped.begin(), SwapByte);
    return swapped;
}

std::int64_t BinToInt(ByteView data, std::size_t offset, std::size_t size)
{
    const ByteView field = Slice(data, offset, size);
    return IsIntegerSize(size) && field.size() == size ? ByteReader(field).ReadInt(size) : 0;
}

Bytes IntToBin(std::int64_t value, std::size_t size)
{
    return IsIntegerSize(size) ? ByteWriter().WriteInt(value, size).Take() : Bytes();
}

Bytes Int64ToBCDStr(std::int64_t value)
{
    Bytes pairs;
    do
    {
        const std::int64_t pair = std::abs(value % 100);
        pairs.push_back(static_cast<Byte>(pair / 10 << 4 | pair % 10));
        value /= 100;
    } while (value != 0);
    return pairs;
}

Bytes Int64ToBCDStr2(std::int64_t value)
{
    const Bytes pairs = Int64ToBCDStr(value);
    return {pairs.rbegin(), pairs.rend()};
}

std::int64_t BCDStrToInt2(ByteView data)
{
    std::uint64_t value = 0;
    for (const Byte pair : data)
        value = value * 100 + (pair >> 4) * 10 + (pair & 0x0F);
    return static_cast<std::int64_t>(value);
}

Bytes AddLeadingZeroBytes(ByteView data, std::size_t size)
{
    const ByteView kept = Slice(data, 0, size);
    return ByteWriter().WriteFixed({}, size - kept.size()).WriteBytes(kept).Take();
}

Bytes AddFinalZeroBytes(ByteView data, std::size_t size)
{
    return ByteWriter().WriteFixed(data, size).Take();
}

Bytes AddFinalSpaces(ByteView data, std::size_t size)
{
    return ByteWriter().WriteFixed(data, size, ' ').Take();
}

} // namespace tovex
