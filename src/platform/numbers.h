// Numbers from and to text. The decimal separator is a point unless another is given, whatever the locale.
#pragma once

#include "platform/currency.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovex
{

// Leading blanks, a sign, then decimal digits, or hexadecimal ones after "$", "0x" or "x"; nothing may follow.
// Hexadecimal digits may fill the sign bit: "$FFFFFFFF" is -1.
std::optional<std::int32_t> TryStrToInt(std::wstring_view text);
std::optional<std::int64_t> TryStrToInt64(std::wstring_view text);

// Blanks around, a sign, digits with a separator, an exponent. Never an infinity or a NaN.
std::optional<double> TryStrToFloat(std::wstring_view text, wchar_t separator = L'.');

// These raise EConvertError, quoting the text.
std::int32_t StrToInt(std::wstring_view text);
std::int64_t StrToInt64(std::wstring_view text);
double StrToFloat(std::wstring_view text, wchar_t separator = L'.');
Currency StrToCurrency(std::wstring_view text, wchar_t separator = L'.');

std::wstring IntToStr(std::int64_t value);

// The shortest form within 15 significant digits.
std::wstring FloatToStr(double value);
// The shortest form: "12.5", "100", "0.0001".
std::wstring DecimalToString(Currency value);

// Exactly so many decimals, a decimal half rounding away from zero. A double is taken at its 15 significant digits,
// so 1.005 gives "1.01".
std::wstring FixedToStr(double value, int decimals);
std::wstring FixedToStr(Currency value, int decimals);

// An amount as it is printed: "12.50".
inline std::wstring CurrencyToStr(Currency value)
{
    return FixedToStr(value, 2);
}

inline std::wstring BoolToStr(bool value)
{
    return value ? L"True" : L"False";
}

// The decimal separator of the user's regional settings.
wchar_t RegionalDecimalSeparator();

// FixedToStr with that separator in place of the point: "18,00" under a Russian locale.
std::wstring RegionalFixedToStr(double value, int decimals);

} // namespace tovex
