/*
 * Cuts, compares and prints byte ranges, and moves numbers and runs of bytes in and out of them.
 * Slice does the bounds checking that the rest builds on. Every read goes through ReadBytes, which
 * alone decides what happens at the end of the data; the writer only adds at the end of its
 * buffer.
 */
#include "platform/bytes.h"

#include <algorithm>

namespace tovex
{

ByteView Slice(ByteView data, std::size_t offset, std::size_t count)
{
    // An offset beyond the end gives an empty view. Of 10 bytes, offset 8 and count 5 give the
    // last 2.
    const ByteView rest = data.subspan(std::min(offset, data.size()));
    return rest.first(std::min(count, rest.size()));
}

bool StartsWith(ByteView data, ByteView prefix)
{
    // Data shorter than the prefix give a shorter slice, which is unequal; an empty prefix fits
    // anything.
    return std::ranges::equal(Slice(data, 0, prefix.size()), prefix);
}

std::wstring ToHex(ByteView data, std::wstring_view separator)
{
    constexpr std::wstring_view Digits = L"0123456789ABCDEF";
    std::wstring text;
    text.reserve(data.size() * (2 + separator.size()));
    for (const Byte value : data)
    {
        if (!text.empty())
            text += separator;
        text += Digits[value >> 4];
        text += Digits[value & 0x0F];
    }
    return text;
}

EEndOfData::EEndOfData() : Exception(L"Unexpected end of data") {}

std::int64_t ByteReader::ReadInt(std::size_t size)
{
    // The cursor passes the whole field, but at most 8 bytes are used, which keeps the shift below
    // 64.
    const ByteView field = Slice(ReadBytes(size), 0, sizeof(std::uint64_t));
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < field.size(); ++i)
        value |= std::uint64_t{field[i]} << (8 * i);
    return static_cast<std::int64_t>(value);
}

std::int64_t ByteReader::ReadIntRev(std::size_t size)
{
    const ByteView field = ReadBytes(size);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value = (value << 8) | (i < field.size() ? field[i] : 0);
    return static_cast<std::int64_t>(value);
}

ByteView ByteReader::ReadBytes(std::size_t count)
{
    if (count > Remaining() && FPastEnd == PastEnd::Fail)
        throw EEndOfData();
    const ByteView field = Slice(FData, FPosition, count);
    // Moves by what was really read, so the position never passes the end and Remaining cannot
    // wrap around.
    FPosition += field.size();
    return field;
}

void ByteReader::Seek(std::size_t position)
{
    // Skip counts from the current position, hence the reset. A seek that raises leaves the cursor
    // at the start.
    FPosition = 0;
    Skip(position);
}

ByteWriter& ByteWriter::WriteInt(std::int64_t value, std::size_t size)
{
    for (auto rest = static_cast<std::uint64_t>(value); size > 0; --size, rest >>= 8)
        FData.push_back(static_cast<Byte>(rest));
    return *this;
}

ByteWriter& ByteWriter::WriteIntRev(std::int64_t value, std::size_t size)
{
    WriteInt(value, size);
    // Turns round only the bytes just written.
    std::ranges::reverse(std::span(FData).last(size));
    return *this;
}

ByteWriter& ByteWriter::WriteBytes(ByteView data)
{
    Append(FData, data);
    return *this;
}

ByteWriter& ByteWriter::WriteFixed(ByteView data, std::size_t size, Byte fill)
{
    // Taken before the data are added, so that the resize fills only what they lack: 2 bytes in a
    // field of 5 get 3 of the filler.
    const std::size_t end = FData.size() + size;
    Append(FData, Slice(data, 0, size));
    FData.resize(end, fill);
    return *this;
}

} // namespace tovex
