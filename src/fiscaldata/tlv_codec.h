// The value types of the fiscal data format (FFD), and their crossings to and from the bytes of a TLV item.
#pragma once

#include "platform/bytes.h"
#include "platform/currency.h"
#include "platform/date_time.h"

#include <string>
#include <string_view>

namespace tovex
{

class Variant;

// Hosts know these numbers as the property TagType.
enum class TTagType : std::int32_t
{
    ttByte = 0,
    ttUint16 = 1,
    ttUInt32 = 2,
    ttVLN = 3,  // an unsigned integer of as many bytes as the length says
    ttFVLN = 4, // a byte of decimal places, then a VLN mantissa
    ttBitMask = 5,
    ttUnixTime = 6,
    ttString = 7, // code page 866
    ttSTLV = 8,   // a sequence of TLV items
    ttByteArray = 9,
    ttStringNotFixed = 10, // never padded; also marks a parsed tag that the dictionary lacks
    ttFVLND = 11,          // FVLN made from a double
};

// The kinds by which a few tags are known to TFormatTLV::Format.
enum class TypeTLV
{
    tlvUnknown = 0,
    tlvByte = 1,
    tlvInt32 = 2,
    tlvInt16 = 3,
    tlvSTLV = 4,
    tlvUnixTime = 5,
    tlvVLN = 6,
    tlvFVLN = 7,
    tlvASCII = 8,
};

// Real documents nest four or five levels deep. The limit keeps hostile ones from exhausting the stack.
inline constexpr int MaxTagDepth = 32;

// Raises when items would lie more than MaxTagDepth structures deep.
void CheckTagDepth(int depth);

// One item: tag number, value length, value. Raises when the length does not fit its 16 bits.
Bytes MakeTLV(int tag, ByteView value);

// Numbers are little-endian, and one that does not fit its length is cut to its low bytes: hosts rely on -1 giving
// FF FF FF FF. Times carry no zone and are not shifted.
struct TFormatTLV
{
    // Raises for a length outside 1 to 8.
    static Bytes Int2ValueTLV(std::int64_t value, int length);
    // As few bytes as hold the value, but at least one: a negative value takes eight.
    static Bytes VLN2ValueTLV(std::int64_t value);
    static Bytes VLN2ValueTLVLen(std::int64_t value, int length);
    // With the fewest decimal places that hold the value; the mantissa as short as it can be, or of the given length.
    static Bytes FVLN2ValueTLV(Currency value);
    static Bytes FVLN2ValueTLVLen(Currency value, int length);
    // Rounds to six decimal places. Raises EConvertError for a negative value with a fraction, whose mantissa cannot
    // be written.
    static Bytes FVLND2ValueTLVLen(double value, int length);
    static Bytes UnixTime2ValueTLV(DateTime value);
    static Bytes ASCII2ValueTLV(std::wstring_view value);
    // The value converted by the rules of OLE Automation and encoded by its kind; an STLV or an unknown kind gives
    // nothing.
    static Bytes Format(TypeTLV kind, const Variant& value);
    static TypeTLV GetTypeTLV(int tag);

    // Of the first eight bytes.
    static std::int64_t ValueTLV2Int(ByteView value);
    static std::int64_t ValueTLV2VLN(ByteView value) { return ValueTLV2Int(value); }
    // Of more than four decimal places: rounded to four, ties to even. Raises for a malformed or empty value, and for
    // an amount that money cannot hold.
    static Currency ValueTLV2FVLN(ByteView value);
    // With as many decimals as the value names. Raises for a malformed value, but not for an empty one.
    static std::wstring ValueTLV2FVLNstr(ByteView value);
    // The zero date-time unless the value is four bytes long.
    static DateTime ValueTLV2UnixTime(ByteView value);
    // Up to the first zero byte.
    static std::wstring ValueTLV2ASCII(ByteView value);
};

} // namespace tovex
