/*
 * Checks the conversions between values and the bytes of fiscal tags in both directions: integers,
 * money, quantities, times and texts. Numbers are little endian, and decimals put a byte with the
 * number of decimal places in front of the mantissa. Functions ending in Len produce a given
 * number of bytes, while their counterparts produce as few as the value needs. Expected bytes are
 * written out by hand, so encoder and decoder cannot agree on a shared mistake.
 */
#include "fiscaldata/tlv_codec.h"
#include "foundation/driver_error.h"
#include "platform/com.h"
#include "support/checks.h"
#include "support/simulator/octets.h"

namespace tovex::test
{
namespace
{

using namespace sim::literals;

TEST(TlvCodec, IntegersAreLittleEndianAndCutToTheirLowBytes)
{
    EXPECT_EQ(TFormatTLV::Int2ValueTLV(300, 2), "2C 01"_hex);
    EXPECT_EQ(TFormatTLV::Int2ValueTLV(300, 1), "2C"_hex);
    EXPECT_EQ(TFormatTLV::Int2ValueTLV(-1, 8), "FF FF FF FF FF FF FF FF"_hex);
    // Only lengths from 1 to 8 are accepted.
    EXPECT_EQ(FailureOf([] { TFormatTLV::Int2ValueTLV(1, 0); }), L"to large data");
    EXPECT_EQ(FailureOf([] { TFormatTLV::Int2ValueTLV(1, 9); }), L"to large data");

    // Zero still takes one byte, and a negative number takes all eight.
    const std::pair<std::int64_t, Bytes> shortest[] = {
        {0, "00"_hex},        {255, "FF"_hex},         {256, "00 01"_hex},
        {65535, "FF FF"_hex}, {65536, "00 00 01"_hex}, {-1, "FF FF FF FF FF FF FF FF"_hex},
    };
    for (const auto& [value, bytes] : shortest)
        EXPECT_EQ(TFormatTLV::VLN2ValueTLV(value), bytes) << value;

    // Beyond eight bytes the padding is zero even for a negative number, so the sign is not
    // extended. A negative length gives nothing.
    EXPECT_EQ(TFormatTLV::VLN2ValueTLVLen(-1, 9), "FF FF FF FF FF FF FF FF 00"_hex);
    EXPECT_EQ(TFormatTLV::VLN2ValueTLVLen(1, -3), Bytes());

    // No bytes read as zero, a set top bit does not make a short value negative, and bytes after
    // the eighth are ignored.
    EXPECT_EQ(TFormatTLV::ValueTLV2Int({}), 0);
    EXPECT_EQ(TFormatTLV::ValueTLV2Int("01 82"_hex), 0x8201);
    EXPECT_EQ(TFormatTLV::ValueTLV2Int("01 00 00 00 00 00 00 02 FF"_hex), 0x0200'0000'0000'0001);
}

TEST(TlvCodec, MoneyTakesTheFewestDecimalPlaces)
{
    // 12.5 is one decimal place and 125, 7D; 1.2345 is four places and 12345, 39 30.
    EXPECT_EQ(TFormatTLV::FVLN2ValueTLVLen(12.5_rub, 6), "01 7D 00 00 00 00"_hex);
    EXPECT_EQ(TFormatTLV::FVLN2ValueTLVLen(1.2345_rub, 3), "04 39 30"_hex);
    EXPECT_EQ(TFormatTLV::FVLN2ValueTLVLen(100_rub, 2), "00 64"_hex);
    EXPECT_EQ(TFormatTLV::FVLN2ValueTLVLen(0_rub, 2), "00 00"_hex);
    // The mantissa 10005 is 0x2715 and needs two bytes; a total length of 2 leaves room only for
    // its low byte.
    EXPECT_EQ(TFormatTLV::FVLN2ValueTLVLen(1000.5_rub, 2), "01 15"_hex);

    EXPECT_EQ(TFormatTLV::FVLN2ValueTLV(12.5_rub), "01 7D"_hex);
    EXPECT_EQ(TFormatTLV::FVLN2ValueTLV(1.2345_rub), "04 39 30"_hex);
    EXPECT_EQ(TFormatTLV::FVLN2ValueTLV(1000.5_rub), "01 15 27"_hex);
    EXPECT_EQ(TFormatTLV::FVLN2ValueTLV(0_rub), "00 00"_hex);
}

TEST(TlvCodec, MoneyComesBackExactToFourPlacesAndRoundedToEvenBeyond)
{
    // Amounts hold four decimal places. Ties go to the even digit, so 0.00025 falls to 0.0002 and
    // 0.00035 rises to 0.0004. Rounding place by place matters for 0.01234567: it passes through
    // 0.0123457, 0.012346 and 0.01235 to reach 0.0124, where a single step would give 0.0123.
    const std::pair<Bytes, Currency> cases[] = {
        {"01 7D"_hex, 12.5_rub},
        {"04 39 30"_hex, 1.2345_rub},
        {"00 64"_hex, 100_rub},
        {"05 19"_hex, 0.0002_rub},                       // 0.00025
        {"05 23"_hex, 0.0004_rub},                       // 0.00035
        {"05 1A"_hex, 0.0003_rub},                       // 0.00026
        {"08 87 D6 12"_hex, 0.0124_rub},                 // 0.01234567, rounded a place at a time
        {"05 F1 FF FF FF FF FF FF FF"_hex, -0.0002_rub}, // -0.00015
    };
    for (const auto& [bytes, amount] : cases)
        EXPECT_EQ(TFormatTLV::ValueTLV2FVLN(bytes), amount) << ToHex(bytes, L" ");

    // Nothing at all, a place count without a mantissa, and more than eight places.
    for (const Bytes& bad : {Bytes(), Bytes{2}, Bytes{9, 1}})
        EXPECT_EQ(FailureOf([&] { TFormatTLV::ValueTLV2FVLN(bad); }), L"Неверная длина FVLN");
    // The largest 64-bit mantissa leaves no room for the four decimal places of an amount.
    EXPECT_ANY_THROW(TFormatTLV::ValueTLV2FVLN("00 FF FF FF FF FF FF FF 7F"_hex));
}

TEST(TlvCodec, FormatEncodesAHostsValueByTheKindOfItsTag)
{
    EXPECT_EQ(TFormatTLV::GetTypeTLV(1022), TypeTLV::tlvByte);
    EXPECT_EQ(TFormatTLV::GetTypeTLV(1078), TypeTLV::tlvInt32);
    EXPECT_EQ(TFormatTLV::GetTypeTLV(1017), TypeTLV::tlvASCII);
    EXPECT_EQ(TFormatTLV::GetTypeTLV(1068), TypeTLV::tlvSTLV);
    EXPECT_EQ(TFormatTLV::GetTypeTLV(1021), TypeTLV::tlvUnknown);

    // One value through each kind: 300 loses its high byte as a byte, turns into digits as text,
    // and gives nothing for a structure or an unknown kind.
    const std::pair<TypeTLV, Bytes> cases[] = {
        {TypeTLV::tlvByte, "2C"_hex},   {TypeTLV::tlvInt16, "2C 01"_hex},   {TypeTLV::tlvInt32, "2C 01 00 00"_hex},
        {TypeTLV::tlvVLN, "2C 01"_hex}, {TypeTLV::tlvFVLN, "00 2C 01"_hex}, {TypeTLV::tlvASCII, "33 30 30"_hex},
        {TypeTLV::tlvSTLV, {}},         {TypeTLV::tlvUnknown, {}},
    };
    for (const auto& [kind, bytes] : cases)
        EXPECT_EQ(TFormatTLV::Format(kind, Variant(300)), bytes) << static_cast<int>(kind);
    EXPECT_EQ(TFormatTLV::Format(TypeTLV::tlvASCII, Variant(L"АБ")), "80 81"_hex);
    EXPECT_EQ(TFormatTLV::Format(TypeTLV::tlvFVLN, Variant(12.5_rub)), "01 7D"_hex);
    EXPECT_EQ(TFormatTLV::Format(TypeTLV::tlvUnixTime, Variant(EncodeDate(2021, 1, 1))), "00 66 EE 5F"_hex);
}

TEST(TlvCodec, QuantitiesAreRoundedToSixPlaces)
{
    // Rounding comes first and trailing zeros are dropped after it: 2.9999999 becomes 3 with no
    // places, and 0.0000004 becomes zero. A negative number is accepted when it is whole.
    const std::pair<double, Bytes> cases[] = {
        {1.5, "01 0F 00 00"_hex},       {0.001, "03 01 00 00"_hex},     {10.05, "02 ED 03 00"_hex},
        {20, "00 14 00 00"_hex},        {1.2345678, "06 88 D6 12"_hex}, {2.9999999, "00 03 00 00"_hex},
        {0.0000005, "06 01 00 00"_hex}, {0.0000004, "00 00 00 00"_hex}, {-2, "00 FE FF FF"_hex},
    };
    for (const auto& [quantity, bytes] : cases)
        EXPECT_EQ(TFormatTLV::FVLND2ValueTLVLen(quantity, 4), bytes) << quantity;

    // Negative fractions, numbers whose mantissa exceeds 64 bits and NaN are refused. 2e13 fits by
    // itself, but its six decimal places raise the mantissa to about 2e19.
    for (const double bad : {-1.5, -0.25, 1e30, 2e13 + 0.12890625, std::nan("")})
        EXPECT_THROW(TFormatTLV::FVLND2ValueTLVLen(bad, 8), EConvertError) << bad;
    // The fraction of a negative value brings its sign into the middle of the mantissa.
    EXPECT_EQ(FailureOf([] { TFormatTLV::FVLND2ValueTLVLen(-1.5, 8); }), L"'-1-5' is not a valid integer value");
}

TEST(TlvCodec, DecimalsPrintWithTheirOwnNumberOfPlaces)
{
    // Trailing zeros stay, so 1000 with three places prints as 1.000, and leading zeros are filled
    // in for small values.
    EXPECT_EQ(TFormatTLV::ValueTLV2FVLNstr("01 7D"_hex), L"12.5");
    EXPECT_EQ(TFormatTLV::ValueTLV2FVLNstr("03 E8 03"_hex), L"1.000");
    EXPECT_EQ(TFormatTLV::ValueTLV2FVLNstr("08 01"_hex), L"0.00000001");
    EXPECT_EQ(TFormatTLV::ValueTLV2FVLNstr("00 05"_hex), L"5");
    // Empty data prints as empty text here, although ValueTLV2FVLN refuses it.
    EXPECT_EQ(TFormatTLV::ValueTLV2FVLNstr({}), L"");
    EXPECT_EQ(FailureOf([] { TFormatTLV::ValueTLV2FVLNstr("09 01"_hex); }), L"Неверная длина FVLN");
    EXPECT_EQ(FailureOf([] { TFormatTLV::ValueTLV2FVLNstr("02"_hex); }), L"Неверная длина FVLN");
}

TEST(TlvCodec, TimesAreWholeSecondsWithoutAZoneShift)
{
    const DateTime newYear = EncodeDate(2021, 1, 1);
    EXPECT_EQ(TFormatTLV::UnixTime2ValueTLV(newYear), "00 66 EE 5F"_hex);
    // 1.7 seconds are rounded to 2, not cut to 1.
    EXPECT_EQ(TFormatTLV::UnixTime2ValueTLV(newYear.AddMilliseconds(1'700)), "02 66 EE 5F"_hex);
    EXPECT_EQ(TFormatTLV::ValueTLV2UnixTime("00 66 EE 5F"_hex), newYear);
    // The four bytes are unsigned, so the range runs to 2106 instead of turning negative.
    EXPECT_EQ(TFormatTLV::ValueTLV2UnixTime("FF FF FF FF"_hex).DateOnly(), EncodeDate(2106, 2, 7));
    // Data that is not exactly four bytes long gives a zero date, not an exception.
    EXPECT_TRUE(TFormatTLV::ValueTLV2UnixTime("00 66 EE"_hex).IsZero());
    EXPECT_TRUE(TFormatTLV::ValueTLV2UnixTime("00 66 EE 5F 00"_hex).IsZero());
}

TEST(TlvCodec, TextsAreInCodePage866WithOneByteForALetter)
{
    // A character outside the code page becomes a question mark.
    EXPECT_EQ(TFormatTLV::ASCII2ValueTLV(L"АБя中"), "80 81 EF 3F"_hex);
    // A letter and its combining mark are joined where the code page has such a letter, as for й
    // and ё. The accented а has none there, so only its accent is dropped.
    EXPECT_EQ(TFormatTLV::ASCII2ValueTLV(L"и\u0306е\u0308а\u0301"), "A9 F1 A0"_hex);
    EXPECT_EQ(TFormatTLV::ASCII2ValueTLV(L""), Bytes());
    // Reading stops at the first zero byte, so the B after it is lost.
    EXPECT_EQ(TFormatTLV::ValueTLV2ASCII("80 EF 00 42"_hex), L"Ая");
}

TEST(TlvCodec, AValueBeyondTheLengthFieldIsRefused)
{
    // The length field has 16 bits, which makes 0xFFFF the longest value.
    EXPECT_TRUE(StartsWith(MakeTLV(1030, Bytes(0xFFFF)), "06 04 FF FF"_hex));
    EXPECT_EQ(FailureOf([] { MakeTLV(1030, Bytes(0x10000)); }), L"Длина данных TLV структуры превышает допустимую");
    EXPECT_THROW(TFormatTLV::VLN2ValueTLVLen(1, INT_MAX), EDriverError);
}

} // namespace
} // namespace tovex::test
