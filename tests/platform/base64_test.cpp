/*
 * Checks the Base64 encoder and decoder against fixed pairs of bytes and text, then the decoder
 * alone on loosely laid out and on damaged text.
 */
#include "platform/base64.h"

#include <gtest/gtest.h>

namespace tovex::test
{
namespace
{

TEST(Base64, CarriesEveryLengthOfTheLastGroupBothWays)
{
    // A last group of one, two or three bytes needs two, one or no padding signs; the last row
    // also brings out plus and slash.
    const std::pair<Bytes, std::wstring> cases[] = {
        {{}, L""},
        {{0x66}, L"Zg=="},
        {{0x66, 0x6F}, L"Zm8="},
        {{0x66, 0x6F, 0x6F}, L"Zm9v"},
        {{0xFB, 0xFF, 0xFE, 0x00}, L"+//+AA=="},
    };
    for (const auto& [data, text] : cases)
    {
        EXPECT_EQ(EncodeBase64(data), text);
        EXPECT_EQ(DecodeBase64(text), data);
    }
}

TEST(Base64, ReadsBrokenLinesAndMissingPaddingButNothingDamaged)
{
    EXPECT_EQ(DecodeBase64(L"Zm\r\n9v Zg"), (Bytes{0x66, 0x6F, 0x6F, 0x66}));
    for (const wchar_t* text : {L"Zm9vZ", L"Zm-v", L"Zg==Zg==", L"код="})
        EXPECT_THROW(DecodeBase64(text), EConvertError) << text;
}

} // namespace
} // namespace tovex::test
