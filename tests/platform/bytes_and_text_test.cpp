/*
 * Checks the basic conversions between numbers, bytes and text: reading and writing integers in
 * both byte orders, splitting text, recognising digits, and crossing between wide text and several
 * encodings. The expected bytes are spelled out, so a change of byte order, padding or code page
 * shows at once.
 */
#include "platform/code_page.h"
#include "platform/com.h"
#include "platform/text.h"

#include <gtest/gtest.h>

namespace tovex::test
{
namespace
{

using namespace std::string_literals;
using Lines = std::vector<std::wstring>;

TEST(BytesAndText, NumbersGoInEitherByteOrder)
{
    // 0xFF30 is written high byte first as FF 30, -2 low byte first as FE FF, and the single byte
    // 7 is filled up to two with 0x20.
    const Bytes data = ByteWriter().WriteIntRev(0xFF30, 2).WriteInt(-2, 2).WriteFixed(Bytes{7}, 2, 0x20).Take();
    ASSERT_EQ(data, (Bytes{0xFF, 0x30, 0xFE, 0xFF, 0x07, 0x20}));
    ByteReader reader(data);
    EXPECT_EQ(reader.ReadIntRev(2), 0xFF30);
    // Reading is unsigned, so the bytes FE FF written for -2 come back as 65534.
    EXPECT_EQ(reader.ReadInt(2), 65534);
}

TEST(BytesAndText, AReaderNeverLeavesItsData)
{
    const Bytes data{0x34, 0x12};
    ByteReader strict(data);
    EXPECT_THROW(strict.ReadInt(3), EEndOfData);
    EXPECT_THROW(strict.ReadBytes(SIZE_MAX), EEndOfData);
    EXPECT_THROW(strict.Seek(3), EEndOfData);

    ByteReader lenient(data, ByteReader::PastEnd::Zeros);
    // The two missing high bytes count as zero, and the position stops at the end of the data
    // instead of moving past it.
    EXPECT_EQ(lenient.ReadDWord(), 0x1234u);
    EXPECT_EQ(lenient.ReadByte(), 0);
    EXPECT_EQ(lenient.Position(), 2u);
}

TEST(BytesAndText, LinesEndInAnyOfThreeWays)
{
    EXPECT_EQ(SplitLines(L"a\r\nb\n\nc\rd"), (Lines{L"a", L"b", L"", L"c", L"d"}));
    // A line end that closes the text opens no further empty line, whereas Split below keeps the
    // empty parts at both ends.
    EXPECT_EQ(SplitLines(L"a\r\n"), Lines{L"a"});
    EXPECT_EQ(Join(Split(L";a;", L';'), L"|"), L"|a|");
}

TEST(BytesAndText, DigitsAreTheTenAsciiOnesAndAtLeastOne)
{
    EXPECT_TRUE(IsDigits(L"0123456789"));
    // U+0661 and U+FF11 are digits in Unicode too, but not ASCII ones.
    for (const std::wstring_view text : {L"", L" 1", L"1 ", L"-1", L"1.0", L"\x0661", L"\xFF11", L"12a"})
        EXPECT_FALSE(IsDigits(text)) << std::wstring(text);
}

TEST(BytesAndText, CyrillicAndZerosSurviveEveryCrossing)
{
    // The s suffix keeps the zero inside the text; a plain literal would end there when turned
    // into a string.
    const std::wstring text = L"Ёж\0№"s;
    EXPECT_EQ(Encode(text, Encoding::Dos866), (Bytes{0xF0, 0xA6, 0x00, 0xFC}));
    EXPECT_EQ(ToAnsi(text), (Bytes{0xA8, 0xE6, 0x00, 0xB9}));
    EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
    EXPECT_EQ(Variant(Variant(text)).AsText(), text);
    EXPECT_TRUE(SameText(L"ЁЛКА", L"ёлка"));
}

TEST(BytesAndText, AByteOrderMarkHoldsOverTheGivenEncoding)
{
    // Only the first file has no mark, so the given encoding decides there; the others carry the
    // marks of UTF-8 and of UTF-16 in both byte orders.
    for (const Bytes& file :
         {Bytes{0xDF}, {0xEF, 0xBB, 0xBF, 0xD0, 0xAF}, {0xFF, 0xFE, 0x2F, 0x04}, {0xFE, 0xFF, 0x04, 0x2F}})
        EXPECT_EQ(DecodeTextFile(file, Encoding::Windows1251), L"Я");
}

} // namespace
} // namespace tovex::test
