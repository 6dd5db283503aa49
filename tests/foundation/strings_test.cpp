#include "foundation/strings.h"

#include "support/checks.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using namespace std::literals;

TEST(Strings, AnEmptyFieldIsFoundButAFinalSeparatorStartsNone)
{
    EXPECT_EQ(GetSubString(L"a;,b", 2, L";,"), L"");
    EXPECT_EQ(GetSubString(L"a;,b", 3, L";,"), L"b");
    EXPECT_EQ(GetSubString(L"a;", 2, L";"), std::nullopt);
    EXPECT_EQ(GetSubString(L"a", 0, L";"), std::nullopt);

    EXPECT_EQ(GetInteger(L"1;-20", 2, L";"), -20);
    EXPECT_EQ(GetInteger(L"1", 2, L";"), 0);
    EXPECT_EQ(FailureOf([] { GetInteger(L"1;b", 2, L";"); }), L"'b' is not a valid integer value");
}

TEST(Strings, TextsTakeTheShapeOfTheirFields)
{
    EXPECT_EQ(AddLeadingZeros(L"123", 5), L"00123");
    EXPECT_EQ(AddLeadingZeros(L"123", 2), L"12");
    EXPECT_EQ(AddFinalSpaces(L"a", 3), L"a  ");
    EXPECT_EQ(Trim2(L" \0abc\0xyz  "sv), L"abc");
    EXPECT_EQ(GetTableName(L"тИП И РЕЖИМ"), L"Тип и режим");
    EXPECT_EQ(GetTableName(L""), L"");
    EXPECT_EQ(TimeToStr1C(EncodeTime(9, 5, 0)), L"09:05:00");
}

} // namespace
} // namespace tovex::test
