#include "fiscaldata/tlv_codec.h"

#include "foundation/driver_error.h"
#include "foundation/translation.h"
#include "platform/code_page.h"
#include "platform/com.h"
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

struct TagKind
{
    int Tag;
    TypeTLV Kind;
};

// The kinds of the few tags that the codec knows by number; every other tag is of no kind.
constexpr TagKind TagKinds[] = {
    {7, TypeTLV::tlvSTLV},     {1029, TypeTLV::tlvSTLV},  {1047, TypeTLV::tlvSTLV},  {1067, TypeTLV::tlvSTLV},
    {1068, TypeTLV::tlvSTLV},  {1014, TypeTLV::tlvASCII}, {1017, TypeTLV::tlvASCII}, {1019, TypeTLV::tlvASCII},
    {1039, TypeTLV::tlvASCII}, {1015, TypeTLV::tlvInt32}, {1078, TypeTLV::tlvInt32}, {1022, TypeTLV::tlvByte},
};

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

    // The digits are joined as text, so that a mantissa beyond 64 bits is an error too. So is the minus sign that the
    // fraction of a negative value brings into the middle of them.
    const Decimal decimals = WithoutTrailingZeros({fraction, places});
    return {StrToInt64(Format(L"%d%.*d", whole, decimals.Places, decimals.Mantissa)), decimals.Places};
}

Decimal FewestPlaces(Currency value)
{
    return WithoutTrailingZeros({value.Units(), Currency::Decimals});
}

// Rounded to the nearest whole number, ties to even.
std::int64_t TenthToEven(std::int64_t value)
{
    const std::int64_t quotient = value / 10;
    const std::int64_t remainder = value % 10 < 0 ? -(value % 10) : value % 10;
    const bool up = remainder > 5 || (remainder == 5 && quotient % 2 != 0);
    return up ? quotient + (value < 0 ? -1 : 1) : quotient;
}

// The places byte and the mantissa of an FVLN value.
Decimal SplitFVLN(ByteView value)
{
    const std::size_t places = value.empty() ? 0 : value.front();
    if (value.size() < 2 || places > MaxDecimalPlaces)
        throw Exception(GetRes(L"Неверная длина FVLN"));
    return {TFormatTLV::ValueTLV2Int(value.subspan(1)), static_cast<int>(places)};
}

std::int64_t AsInt64(const Variant& value)
{
    return value.ConvertedTo(VT_I8).llVal;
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

Bytes TFormatTLV::VLN2ValueTLV(std::int64_t value)
{
    int length = 1;
    for (auto rest = static_cast<std::uint64_t>(value) >> 8; rest != 0 && length < MaxIntLength; rest >>= 8)
        ++length;
    return VLN2ValueTLVLen(value, length);
}

Bytes TFormatTLV::VLN2ValueTLVLen(std::int64_t value, int length)
{
    const std::size_t size = std::max(length, 0);
    CheckValueLength(size);
    return ByteWriter().WriteInt(value, size).Take();
}

Bytes TFormatTLV::FVLN2ValueTLV(Currency value)
{
    const Decimal decimal = FewestPlaces(value);
    return ByteWriter().WriteByte(decimal.Places).WriteBytes(VLN2ValueTLV(decimal.Mantissa)).Take();
}

Bytes TFormatTLV::FVLN2ValueTLVLen(Currency value, int length)
{
    return EncodeDecimal(FewestPlaces(value), length);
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

Bytes TFormatTLV::Format(TypeTLV kind, const Variant& value)
{
    switch (kind)
    {
    case TypeTLV::tlvByte:
        return Int2ValueTLV(AsInt64(value), 1);
    case TypeTLV::tlvInt16:
        return Int2ValueTLV(AsInt64(value), 2);
    case TypeTLV::tlvInt32:
        return Int2ValueTLV(AsInt64(value), 4);
    case TypeTLV::tlvUnixTime:
        return UnixTime2ValueTLV(DateTime::FromDays(value.AsDouble()));
    case TypeTLV::tlvVLN:
        return VLN2ValueTLV(AsInt64(value));
    case TypeTLV::tlvFVLN:
        return FVLN2ValueTLV(value.AsCurrency());
    case TypeTLV::tlvASCII:
        return ASCII2ValueTLV(value.AsText());
    case TypeTLV::tlvSTLV:
    case TypeTLV::tlvUnknown:
        break;
    }
    return {};
}

TypeTLV TFormatTLV::GetTypeTLV(int tag)
{
    const auto found = std::ranges::find(TagKinds, tag, &TagKind::Tag);
    return found == std::end(TagKinds) ? TypeTLV::tlvUnknown : found->Kind;
}

std::int64_t TFormatTLV::ValueTLV2Int(ByteView value)
{
    return ByteReader(value, ByteReader::PastEnd::Zeros).ReadInt(MaxIntLength);
}

Currency TFormatTLV::ValueTLV2FVLN(ByteView value)
{
    const auto [mantissa, places] = SplitFVLN(value);
    if (places <= Currency::Decimals)
    {
        std::int64_t scale = 1;
        for (int place = places; place < Currency::Decimals; ++place)
            scale *= 10;
        return Currency::FromUnits(mantissa) * scale;
    }
    // Ten-thousandths are all that money holds.
    std::int64_t units = mantissa;
    for (int place = Currency::Decimals; place < places; ++place)
        units = TenthToEven(units);
    return Currency::FromUnits(units);
}

std::wstring TFormatTLV::ValueTLV2FVLNstr(ByteView value)
{
    if (value.empty())
        return {};
    const auto [mantissa, places] = SplitFVLN(value);
    std::wstring text = tovex::Format(L"%.*d", places + 1, mantissa);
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
