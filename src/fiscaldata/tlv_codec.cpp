#include "fiscaldata/tlv_codec.h"

#include "foundation/driver_error.h"
#include "platform/code_page.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/rounding.h"
#include "platform/text.h"

#include <algorithm>
#include <cmath>

namespace tovex
{
namespace
{

constexpr std::size_t MaxValueLength = 0xFFFF;
constexpr int MaxIntLength = 8;
constexpr int UnixTimeLength = 4;
constexpr int MaxDecimalPlaces = 8;

struct Decimal
{
    std::int64_t Mantissa;
    int Places;
};

void CheckValueLength(std::size_t length)
{
    if (length > MaxValueLength)
        RaiseError(DriverCode::TlvTooLong);
}

Decimal WithoutTrailingZeros(Decimal value)
{
    for (; value.Places > 0 && value.Mantissa % 10 == 0; --value.Places)
        value.Mantissa /= 10;
    return value;
}

Decimal ParseDoubleValue(double value)
{
    constexpr int places = 6;
    constexpr std::int64_t scale = 1'000'000;

    const std::int64_t whole = RoundToEven(std::trunc(value));
    const std::int64_t fraction = RoundToEven(ExRound(value - std::trunc(value), 1.0 / scale) * scale);
    if (fraction % scale == 0)
        return {whole + fraction / scale, 0};
    if (fraction < 0)
        throw EConvertError(Format(L"'%s' is not a valid integer value", FloatToStr(value)));

    // The digits are joined as text, so that a mantissa beyond 64 bits is an error too.
    const Decimal decimals = WithoutTrailingZeros({fraction, places});
    return {StrToInt64(Format(L"%d%.*d", whole, decimals.Places, decimals.Mantissa)), decimals.Places};
}

Bytes EncodeDecimal(Decimal value, int length)
{
    if (length <= 0)
        return {};
    return ByteWriter()
        .WriteByte(value.Places)
        .WriteBytes(TFormatTLV::VLN2ValueTLVLen(value.Mantissa, length - 1))
        .Take();
}

bool IsCombiningMark(wchar_t character)
{
    return character >= L'\u0300' && character <= L'\u036F';
}

// A host may send a letter as a base and a combining mark. Code page 866 has eight such letters; other marks go.
std::wstring Composed(std::wstring_view text)
{
    constexpr std::pair<std::wstring_view, std::wstring_view> letters[] = {
        {L"И\u0306", L"Й"}, {L"и\u0306", L"й"}, {L"У\u0306", L"Ў"}, {L"у\u0306", L"ў"},
        {L"Е\u0308", L"Ё"}, {L"е\u0308", L"ё"}, {L"І\u0308", L"Ї"}, {L"і\u0308", L"ї"},
    };

    std::wstring composed(text);
    if (std::ranges::none_of(text, IsCombiningMark))
        return composed;
    for (const auto& [parts, letter] : letters)
        composed = ReplaceAll(composed, parts, letter);
    std::erase_if(composed, IsCombiningMark);
    return composed;
}

} // namespace

void CheckTagDepth(int depth)
{
    if (depth > MaxTagDepth)
        throw Exception(L"TLV nesting is too deep");
}

Bytes MakeTLV(int tag, ByteView value)
{
    CheckValueLength(value.size());
    return ByteWriter().WriteWord(tag).WriteWord(std::ssize(value)).WriteBytes(value).Take();
}

Bytes TFormatTLV::Int2ValueTLV(std::int64_t value, int length)
{
    if (length < 1 || length > MaxIntLength)
        throw Exception(L"to large data");
    return ByteWriter().WriteInt(value, length).Take();
}

Bytes TFormatTLV::VLN2ValueTLVLen(std::int64_t value, int length)
{
    const std::size_t size = std::max(length, 0);
    CheckValueLength(size);
    return ByteWriter().WriteInt(value, size).Take();
}

Bytes TFormatTLV::FVLN2ValueTLVLen(Currency value, int length)
{
    return EncodeDecimal(WithoutTrailingZeros({value.Units(), Currency::Decimals}), length);
}

Bytes TFormatTLV::FVLND2ValueTLVLen(double value, int length)
{
    return EncodeDecimal(ParseDoubleValue(value), length);
}

Bytes TFormatTLV::UnixTime2ValueTLV(DateTime value)
{
    constexpr double secondsPerDay = 86'400;
    const double days = value.Days() - DateTime::FromUnixSeconds(0).Days();
    return Int2ValueTLV(RoundToEven(days * secondsPerDay), UnixTimeLength);
}

Bytes TFormatTLV::ASCII2ValueTLV(std::wstring_view value)
{
    return Encode(Composed(value), Encoding::Dos866);
}

std::int64_t TFormatTLV::ValueTLV2Int(ByteView value)
{
    return ByteReader(value, ByteReader::PastEnd::Zeros).ReadInt(MaxIntLength);
}

std::wstring TFormatTLV::ValueTLV2FVLNstr(ByteView value)
{
    if (value.empty())
        return {};
    const std::size_t places = value.front();
    if (value.size() < 2 || places > MaxDecimalPlaces)
        throw Exception(L"Неверная длина FVLN");

    std::wstring text = Format(L"%.*d", places + 1, ValueTLV2Int(value.subspan(1)));
    if (places > 0)
        text.insert(text.size() - places, 1, L'.');
    return text;
}

DateTime TFormatTLV::ValueTLV2UnixTime(ByteView value)
{
    return value.size() == UnixTimeLength ? DateTime::FromUnixSeconds(ValueTLV2Int(value)) : DateTime();
}

std::wstring TFormatTLV::ValueTLV2ASCII(ByteView value)
{
    return UpToZero(Decode(value, Encoding::Dos866));
}

} // namespace tovex
