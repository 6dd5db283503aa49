/*
 * Checks rounding, money arithmetic and the conversions between numbers and text. Money is held as
 * a whole number of ten-thousandths, so its limits are those of a 64-bit integer. The Try
 * functions return no value for bad text, while the plain ones raise an error that quotes it. The
 * expected values sit mostly at halves, at the edges of a range or at unusual spellings.
 */
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/rounding.h"
#include "support/checks.h"

#include <cmath>
#include <gtest/gtest.h>

namespace tovex::test
{
namespace
{

TEST(Numbers, TheThreeRoundingsPartAtAHalf)
{
    // Round2 takes halves away from zero and allows for a small error in the input: 1e-10 below a
    // half still counts as the half, 2e-8 below does not.
    EXPECT_EQ(Round2(2.5), 3);
    EXPECT_EQ(Round2(-2.5), -3);
    EXPECT_EQ(Round2(2.4999999999), 3);
    EXPECT_EQ(Round2(2.49999998), 2);
    EXPECT_DOUBLE_EQ(ExRound(-0.125, 0.01), -0.13);

    // Here a half goes to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
    EXPECT_EQ(RoundToEven(2.5), 2);
    EXPECT_EQ(RoundToEven(3.5), 4);
    EXPECT_EQ(RoundToEven(-2.5), -2);

    EXPECT_EQ(RoundedQuotient(250, 100), 3);
    EXPECT_EQ(RoundedQuotient(-250, 100), -3);
    EXPECT_EQ(RoundedQuotient(249, 100), 2);
}

TEST(Numbers, MoneyNeverWrapsAround)
{
    // The largest amount leaves no room for even one more unit of 0.0001.
    const Currency most = Currency::FromUnits(INT64_MAX);
    EXPECT_THROW(most + 0.0001_rub, EConvertError);
    EXPECT_THROW(most * 2, EConvertError);
    // 1e15 would need 1e19 units, above the 64-bit limit of about 9.2e18.
    EXPECT_THROW(CheckedCurrency(1e15), EConvertError);
    EXPECT_THROW(CheckedCurrency(NAN), EConvertError);
    EXPECT_THROW(Round2(1e19), EConvertError);
    // For the same amount that makes CheckedCurrency raise, this conversion gives zero.
    EXPECT_EQ(DoubleToCurrency(1e15), 0_rub);
}

TEST(Numbers, IntegersAreReadInEveryAcceptedSpelling)
{
    // Hexadecimal text may fill all 32 bits, so $FFFFFFFF reads as -1, but a ninth digit is
    // refused below. Leading spaces are accepted and trailing ones are not.
    const std::pair<const wchar_t*, int> good[] = {
        {L"  42", 42}, {L"+7", 7},     {L"-2147483648", INT32_MIN}, {L"$FF", 255}, {L"0x1a", 26},
        {L"X10", 16},  {L"-$10", -16}, {L"$FFFFFFFF", -1},
    };
    for (const auto& [text, value] : good)
        EXPECT_EQ(TryStrToInt(text), value) << text;
    for (const wchar_t* text : {L"", L" ", L"-", L"$", L"42 ", L"4.2", L"--4", L"2147483648", L"$100000000", L"４"})
        EXPECT_EQ(TryStrToInt(text), std::nullopt) << text;
    EXPECT_EQ(TryStrToInt64(L"-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(FailureOf([] { StrToInt(L"1x"); }), L"'1x' is not a valid integer value");
}

TEST(Numbers, FractionsAreReadWithTheGivenSeparatorOnly)
{
    // Unlike the integers above, a fraction may have spaces on both sides.
    EXPECT_EQ(TryStrToFloat(L" -1.5e2 "), -150);
    EXPECT_EQ(TryStrToFloat(L"12,5", L','), 12.5);
    EXPECT_EQ(TryStrToFloat(L"12.5", L','), std::nullopt);
    for (const wchar_t* text : {L"", L"12,5", L"1.2.3", L"inf", L"nan", L"1e999", L"+-1", L"0x10"})
        EXPECT_EQ(TryStrToFloat(text), std::nullopt) << text;
    EXPECT_EQ(StrToCurrency(L"0.29").Units(), 2900);
    EXPECT_EQ(FailureOf([] { StrToCurrency(L"12,50"); }), L"'12,50' is not a valid floating point value");
}

TEST(Numbers, AreWrittenInDecimalWithAPoint)
{
    // An amount that rounds to zero loses its minus sign. 1.005 gives 1.01 although the nearest
    // double lies slightly below it, and 99.9996 carries into a new digit.
    const std::pair<std::wstring, const wchar_t*> cases[] = {
        {CurrencyToStr(0.005_rub), L"0.01"},
        {CurrencyToStr(-3_rub), L"-3.00"},
        {CurrencyToStr(-0.004_rub), L"0.00"},
        {DecimalToString(100_rub), L"100"},
        {DecimalToString(0_rub), L"0"},
        {DecimalToString(0.0001_rub), L"0.0001"},
        {FixedToStr(1.005, 2), L"1.01"},
        {FixedToStr(1e-30, 2), L"0.00"},
        {FixedToStr(1e16, 1), L"10000000000000000.0"},
        {FixedToStr(99.9996, 3), L"100.000"},
        {FloatToStr(0.1 + 0.2), L"0.3"},
        {FloatToStr(1e20), L"1E20"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(text, expected);
}

TEST(Numbers, FormatPadsWithZerosAndWritesUpperCaseHex)
{
    // The star takes the width 3 from the arguments and then prints 1, flush left. The precision
    // counts digits without the sign, so -7 becomes -007.
    EXPECT_EQ(Format(L"%.2d|%.3d|%4d|%-*d|%u", 5, -7, 42, 3, 1, -1), L"05|-007|  42|1  |4294967295");
    EXPECT_EQ(Format(L"%x|%.4x|%x", 0xab, 0xFF, -1), L"AB|00FF|FFFFFFFF");
    EXPECT_EQ(Format(L"%f|%.3f|%.2f", 2.5, 1.2345_rub, 7), L"2.50|1.235|7.00");
    EXPECT_EQ(Format(L"%.2s|%s|%s|%s|100%%", L"Товар", true, 1.5_rub, Bytes{1, 0xA2}), L"То|True|1.5|01 A2|100%");
}

TEST(Numbers, FormatSurvivesAPatternThatDoesNotFit)
{
    // A placeholder without an argument stays as it is written, and so does a lone percent sign at
    // the end.
    EXPECT_EQ(Format(L"%d %d %", 1), L"1 %d %");
    // The percent sign after 20 begins no valid placeholder and uses up no argument, so the text
    // goes to %d, which accepts it.
    EXPECT_EQ(Format(L"20% НДС %d", L"текст"), L"20% НДС текст");
}

} // namespace
} // namespace tovex::test
