// Bytes that are not text, the one cursor that reads them, and its counterpart that writes them.
#pragma once

#include "platform/exception.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tovex
{

using Byte = std::uint8_t;
using Bytes = std::vector<Byte>;
using ByteView = std::span<const Byte>;

inline Bytes ToBytes(ByteView data)
{
    return {data.begin(), data.end()};
}

inline void Append(Bytes& target, ByteView data)
{
    target.insert(target.end(), data.begin(), data.end());
}

// As much of the range as the data hold.
ByteView Slice(ByteView data, std::size_t offset, std::size_t count = std::dynamic_extent);

bool StartsWith(ByteView data, ByteView prefix);

// Two upper-case digits a byte.
std::wstring ToHex(ByteView data, std::wstring_view separator);

class EEndOfData : public Exception
{
public:
    EEndOfData();
};

class ByteReader
{
public:
    enum class PastEnd
    {
        Fail,  // raise EEndOfData
        Zeros, // each missing byte of a number counts as zero, and a run of bytes comes back short
    };

    explicit ByteReader(ByteView data, PastEnd pastEnd = PastEnd::Fail) : FData(data), FPastEnd(pastEnd) {}

    Byte ReadByte() { return static_cast<Byte>(ReadInt(1)); }
    std::uint16_t ReadWord() { return static_cast<std::uint16_t>(ReadInt(2)); }
    std::uint32_t ReadDWord() { return static_cast<std::uint32_t>(ReadInt(4)); }

    // Little-endian and without sign extension; of more than 8 bytes the low 8 count.
    std::int64_t ReadInt(std::size_t size);
    // Big-endian.
    std::int64_t ReadIntRev(std::size_t size);

    // Views into the reader's data.
    ByteView ReadBytes(std::size_t count);
    ByteView ReadRest() { return ReadBytes(Remaining()); }

    void Skip(std::size_t count) { ReadBytes(count); }
    void Seek(std::size_t position);

    std::size_t Position() const { return FPosition; }
    std::size_t Size() const { return FData.size(); }
    std::size_t Remaining() const { return FData.size() - FPosition; }
    bool AtEnd() const { return Remaining() == 0; }

private:
    ByteView FData;
    PastEnd FPastEnd;
    std::size_t FPosition = 0;
};

class ByteWriter
{
public:
    ByteWriter& WriteByte(std::int64_t value) { return WriteInt(value, 1); }
    ByteWriter& WriteWord(std::int64_t value) { return WriteInt(value, 2); }
    ByteWriter& WriteDWord(std::int64_t value) { return WriteInt(value, 4); }

    // The low bytes of the value, little-endian; bytes beyond the eighth are zero.
    ByteWriter& WriteInt(std::int64_t value, std::size_t size);
    // Big-endian.
    ByteWriter& WriteIntRev(std::int64_t value, std::size_t size);

    ByteWriter& WriteBytes(ByteView data);
    // Exactly `size` bytes: the data cut, or filled up at the end.
    ByteWriter& WriteFixed(ByteView data, std::size_t size, Byte fill = 0);

    std::size_t Size() const { return FData.size(); }
    const Bytes& Data() const { return FData; }
    Bytes Take() { return std::move(FData); }

private:
    Bytes FData;
};

} // namespace tovex
