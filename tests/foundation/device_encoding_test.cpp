#include "foundation/device_encoding.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using namespace std::literals;
using enum DeviceCodePage;

struct Case
{
    DeviceCodePage Page;
    std::wstring_view Text;
    Bytes Data;
};

TEST(DeviceEncoding, NationalLettersSurviveARoundTrip)
{
    const Case cases[] = {
        {Default, L"Я\0z"sv, {0xDF, 0x00, 'z'}},
        {DeviceCodePage{9}, L"Я", {0xDF}},
        {Russian, L"Ёя№", {0xA8, 0xFF, 0xB9}},
        {ArmenianUnicode, L"AԱաՖֆ՞", {'A', 0xB2, 0xB3, 0xFC, 0xFD, 0xB1}},
        {KazakhUnicode, L"zАяҒәң№", {'z', 0xC0, 0xFF, 0xAA, 0xBC, 0xBE, 0xB9}},
        {TurkmenUnicode, L"zÇňşÝ", {'z', 0x80, 0x8F, 0xBE, 0xA1}},
    };
    for (const auto& [page, text, data] : cases)
    {
        EXPECT_EQ(EncodeDeviceText(text, page), data);
        EXPECT_EQ(DecodeDeviceText(data, page), text);
    }
}

TEST(DeviceEncoding, SomeCharactersOnlyGoToTheDevice)
{
    const Case cases[] = {
        {Russian, L"и\u0306а\u0301é中\0lost"sv, {0xE9, 0xE0, '?', '?'}},
        {ArmenianUnicode, L"և։ՙ\u0530Я", {0xA8, 0x3A, 0x00, 0x3F, 0x2F}},
        {ArmenianAnsi, L"²Ա", {0xB2, 0x31}},
        {KazakhUnicode, L"Јіђ«", {0x50, 0x69, 0x3F, 0xAB}},
        {TurkmenUnicode, L"Я", {0xDF}},
    };
    for (const auto& [page, text, data] : cases)
        EXPECT_EQ(EncodeDeviceText(text, page), data);
}

TEST(DeviceEncoding, SomeBytesOnlyComeFromTheDevice)
{
    const Case cases[] = {
        {Russian, L"А", {0xC0, 0x00, 0xC1}},
        {ArmenianUnicode, L"ԱԵԵԷՀ°\u0557և", {0xA0, 0xA4, 0xA5, 0xA6, 0xAF, 0xB0, 0xFE, 0xFF}},
        {ArmenianAnsi, L"А", {0xC0}},
        {KazakhUnicode, L"Ғ?", {0x9C, 0x82}},
        {TurkmenUnicode, L"À", {0xC0}},
    };
    for (const auto& [page, text, data] : cases)
        EXPECT_EQ(DecodeDeviceText(data, page), text);
}

TEST(DeviceEncoding, TheTwoCyrillicPagesMapOnlyExactCounterparts)
{
    const Bytes windows{'z', 0xC0, 0xFF, 0xB8, 0xB9, 0xB7, 0xA0};
    const Bytes dos{'z', 0x80, 0xEF, 0xF1, 0xFC, 0xFA, 0xFF};
    EXPECT_EQ(Str1251To866(windows), dos);
    EXPECT_EQ(Str866To1251(dos), windows);

    EXPECT_EQ(Str1251To866(Bytes{0x82, 0x92, 0xBD, 0xBE, 0xAB, 0x96}), (Bytes{',', ',', 'j', 's', '?', '?'}));
    EXPECT_EQ(Str866To1251(Bytes{0xB0, 0xC4, 0xDF, 0xF9, 0xFB, 0xFE}), Bytes(6, '?'));
}

} // namespace
} // namespace tovex::test
