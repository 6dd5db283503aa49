#include "foundation/binary.h"

#include "foundation/byte_text.h"
#include "foundation/device_time.h"
#include "foundation/exchange_params.h"
#include "support/checks.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

TEST(Binary, BitNumbersWrapAt32)
{
    EXPECT_TRUE(TestBit(1, 32));
    EXPECT_TRUE(TestBit(-1, 31));
    EXPECT_FALSE(TestBit(2, 0));

    Byte flags = 0;
    for (const int bit : {7, 8, 31, 32})
        SetBit(flags, bit);
    EXPECT_EQ(flags, 0x81);
    EXPECT_EQ(SwapBytes(Bytes{0x01, 0x0F, 0xA6}), (Bytes{0x80, 0xF0, 0x65}));
}

TEST(Binary, AnIntegerIsReadOnlyWhenItsWholeFieldIsThere)
{
    const Bytes data{0x00, 0x34, 0x12};
    EXPECT_EQ(BinToInt(data, 1, 2), 0x1234);
    EXPECT_EQ(BinToInt(data, 1, 3), 0);
    EXPECT_EQ(BinToInt(data, SIZE_MAX, 2), 0);

    const Bytes ones(9, 0xFF);
    EXPECT_EQ(BinToInt(ones, 0, 4), 4'294'967'295);
    EXPECT_EQ(BinToInt(ones, 0, 8), -1);
    EXPECT_EQ(BinToInt(ones, 0, 9), 0);

    EXPECT_EQ(IntToBin(-2, 2), (Bytes{0xFE, 0xFF}));
    EXPECT_EQ(IntToBin(1, 9), Bytes());
}

TEST(Binary, PackedDecimalsTakeAsFewBytesAsTheyNeed)
{
    EXPECT_EQ(Int64ToBCDStr(0), Bytes{0x00});
    EXPECT_EQ(Int64ToBCDStr(12345), (Bytes{0x45, 0x23, 0x01}));
    EXPECT_EQ(Int64ToBCDStr2(100), (Bytes{0x01, 0x00}));
    EXPECT_EQ(BCDStrToInt2(Int64ToBCDStr2(INT64_MAX)), INT64_MAX);
    EXPECT_EQ(BCDStrToInt2(Bytes{0x01, 0xAA}), 210);
}

TEST(Binary, FixedFieldsAreFilledOrCutAtTheEnd)
{
    const Bytes data{1, 2, 3};
    EXPECT_EQ(AddLeadingZeroBytes(data, 4), (Bytes{0, 1, 2, 3}));
    EXPECT_EQ(AddLeadingZeroBytes(data, 2), (Bytes{1, 2}));
    EXPECT_EQ(AddFinalZeroBytes(data, 4), (Bytes{1, 2, 3, 0}));
    EXPECT_EQ(AddFinalSpaces(data, 4), (Bytes{1, 2, 3, 0x20}));
}

TEST(ByteText, HexadecimalIsReadUpToTheFirstBadPair)
{
    const std::pair<const wchar_t*, Bytes> cases[] = {
        {L"01 A2 FF", {0x01, 0xA2, 0xFF}},
        {L"01a2ff", {0x01, 0xA2, 0xFF}},
        {L" 1  A2 F", {0x01, 0xA2, 0x0F}},
        {L"A\tB\r\n", {0xAB}},
        {L"123", {0x12, 0x03}},
        {L"0G", {}},
        {L"01 0G 02", {0x01}},
        {L"01 -1", {0x01}},
    };
    for (const auto& [text, data] : cases)
        EXPECT_EQ(HexToStr(text), data) << text;
}

TEST(ByteText, DecimalsSurviveARoundTripWithOrWithoutAFinalSeparator)
{
    EXPECT_EQ(StrToDec(Bytes{0x01, 0xA2, 0xFF}), L"1;162;255");
    const std::pair<const wchar_t*, Bytes> cases[] = {
        {L"1;162;255", {0x01, 0xA2, 0xFF}},
        {L"1;2;3;", {1, 2, 3}},
        {L"256;-1", {0x00, 0xFF}},
        {L"1;;3", {1}},
        {L"1;x", {1}},
        {L"", {}},
    };
    for (const auto& [text, data] : cases)
        EXPECT_EQ(DecToStr(text), data) << text;
}

TEST(DeviceTime, WhatIsImpossibleOrMissingReadsAsZero)
{
    EXPECT_EQ(Str2Date(Bytes{0, 31, 12, 24}, 1), EncodeDate(2024, 12, 31));
    EXPECT_EQ(Str2Date(Bytes{29, 2, 23}), DateTime());
    EXPECT_EQ(Str2Date(Bytes{1, 1, 24}, 1), DateTime());
    EXPECT_EQ(Str2Time(Bytes{0, 23, 59, 58}, 1), EncodeTime(23, 59, 58));
    EXPECT_EQ(Str2Time(Bytes{24, 0, 0}), DateTime());
    EXPECT_EQ(Str2Time(Bytes{12, 30}), DateTime());
    EXPECT_EQ(ECRDateTimeToDateTime({29, 2, 24, 1, 2, 3}), EncodeDateTime({2024, 2, 29, 1, 2, 3}));
    EXPECT_EQ(ECRDateTimeToDateTime({29, 2, 24, 1, 60, 3}), DateTime());
}

TEST(ExchangeParams, ATimeOutGetsTheNearestCodeAndALongerOneTheLast)
{
    const int cases[][3] = {
        {0, 0, 0},
        {150, 150, 150},
        {160, 150, 150},
        {225, 151, 300},
        {15'000, 249, 15'000},
        {22'499, 249, 15'000},
        {22'500, 250, 30'000},
        {105'000, 255, 105'000},
        {200'000, 255, 105'000},
        {-1, 255, 105'000},
    };
    for (const auto& [wanted, code, granted] : cases)
    {
        EXPECT_EQ(TimeoutToByte(wanted), code) << wanted;
        EXPECT_EQ(ByteToTimeout(static_cast<Byte>(code)), granted) << wanted;
    }
}

TEST(ExchangeParams, APortKeepsOnlyItsOuterDigitsAndAnUnknownSpeedHasNoText)
{
    EXPECT_EQ(EncodeTCPPort(0x1E62), 0x12);
    EXPECT_EQ(DecodeTCPPort(0x12), 0x1032);
    EXPECT_EQ(BaudRateToStr(9), L"921600");
    EXPECT_EQ(BaudRateToStr(10), L"");
    EXPECT_EQ(BaudRateToStr(-1), L"");
}

} // namespace
} // namespace tovex::test
