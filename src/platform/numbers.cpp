#include "platform/numbers.h"

#include "platform/code_page.h"
#include "platform/exception.h"
#include "platform/format.h"
#include "platform/rounding.h"
#include "platform/text.h"
#include "platform/win32.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/xchar.h>
#include <limits>

namespace tovex
{
namespace
{

constexpr int SignificantDigits = 15;
constexpr int MaxPowerOfTen = 18;

bool TakePrefix(std::string_view& text, std::string_view prefix)
{
    const bool present = text.starts_with(prefix);
    text.remove_prefix(present ? prefix.size() : 0);
    return present;
}

// Takes the sign off and tells whether it was a minus.
bool TakeSign(std::string_view& text)
{
    return !TakePrefix(text, "+") && TakePrefix(text, "-");
}

template <class Number, class... Options>
std::optional<Number> ParseWhole(std::string_view text, Options... options)
{
    Number value{};
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value, options...);
    return error == std::errc() && end == last ? std::optional(value) : std::nullopt;
}

template <class Integer>
std::optional<Integer> ParseInteger(std::wstring_view text)
{
    using Unsigned = std::make_unsigned_t<Integer>;
    const std::string narrow = ToUtf8(LowerCase(SubText(text, text.find_first_not_of(L' '))));
    std::string_view rest = narrow;
    const bool negative = TakeSign(rest);
    const bool hex = TakePrefix(rest, "$") || TakePrefix(rest, "0x") || TakePrefix(rest, "x");
    const auto magnitude = ParseWhole<Unsigned>(rest, hex ? 16 : 10);
    const Unsigned limit = Unsigned{std::numeric_limits<Integer>::max()} + (negative ? 1 : 0);
    if (!magnitude || (!hex && *magnitude > limit))
        return std::nullopt;
    return static_cast<Integer>(negative ? 0 - *magnitude : *magnitude);
}

template <class Number>
Number Required(std::optional<Number> value, std::wstring_view text)
{
    if (value)
        return *value;
    throw EConvertError(std::is_integral_v<Number> ? Format(L"'%s' is not a valid integer value", text)
                                                   : Format(L"'%s' is not a valid floating point value", text));
}

std::int64_t PowerOfTen(int exponent)
{
    return exponent == 0 ? 1 : 10 * PowerOfTen(exponent - 1);
}

// The number `digits` / 10^scale with exactly so many decimals.
std::wstring ScaledToStr(std::int64_t digits, int scale, int decimals)
{
    if (const int surplus = scale - decimals; surplus > 0)
    {
        digits = surplus > MaxPowerOfTen ? 0 : RoundedQuotient(digits, PowerOfTen(surplus));
        scale = decimals;
    }
    const std::wstring magnitude = IntToStr(digits).substr(digits < 0 ? 1 : 0);
    std::wstring text = PadLeft(magnitude + std::wstring(decimals - scale, L'0'), decimals + 1, L'0');
    if (decimals > 0)
        text.insert(text.size() - decimals, L".");
    return digits < 0 ? L"-" + text : text;
}

} // namespace

std::optional<std::int32_t> TryStrToInt(std::wstring_view text)
{
    return ParseInteger<std::int32_t>(text);
}

std::optional<std::int64_t> TryStrToInt64(std::wstring_view text)
{
    return ParseInteger<std::int64_t>(text);
}

std::optional<double> TryStrToFloat(std::wstring_view text, wchar_t separator)
{
    if (separator != L'.' && Contains(text, L"."))
        return std::nullopt;
    const std::string narrow = ToUtf8(ReplaceAll(Trim(text), {&separator, 1}, L"."));
    std::string_view rest = narrow;
    const bool negative = TakeSign(rest);
    const auto magnitude = ParseWhole<double>(rest);
    if (!magnitude || !std::isfinite(*magnitude) || rest.starts_with('-'))
        return std::nullopt;
    return negative ? -*magnitude : *magnitude;
}

std::int32_t StrToInt(std::wstring_view text)
{
    return Required(TryStrToInt(text), text);
}

std::int64_t StrToInt64(std::wstring_view text)
{
    return Required(TryStrToInt64(text), text);
}

double StrToFloat(std::wstring_view text, wchar_t separator)
{
    return Required(TryStrToFloat(text, separator), text);
}

Currency StrToCurrency(std::wstring_view text, wchar_t separator)
{
    return CheckedCurrency(StrToFloat(text, separator));
}

std::wstring IntToStr(std::int64_t value)
{
    return fmt::to_wstring(value);
}

std::wstring FloatToStr(double value)
{
    if (value == 0)
        return L"0";
    std::wstring text = fmt::format(L"{:.{}G}", value, SignificantDigits);
    if (const std::size_t mark = text.find(L'E'); mark != text.npos)
        text = text.substr(0, mark + 1) + IntToStr(StrToInt(text.substr(mark + 1)));
    return text;
}

std::wstring DecimalToString(Currency value)
{
    std::wstring text = FixedToStr(value, Currency::Decimals);
    text.erase(text.find_last_not_of(L'0') + 1);
    if (text.ends_with(L'.'))
        text.pop_back();
    return text;
}

std::wstring FixedToStr(double value, int decimals)
{
    if (!std::isfinite(value))
        return FloatToStr(value);
    const auto parts = Split(fmt::format(L"{:.{}e}", value, SignificantDigits - 1), L'e');
    return ScaledToStr(StrToInt64(ReplaceAll(parts[0], L".", L"")), SignificantDigits - 1 - StrToInt(parts[1]),
                       decimals);
}

std::wstring FixedToStr(Currency value, int decimals)
{
    return ScaledToStr(value.Units(), Currency::Decimals, decimals);
}

wchar_t RegionalDecimalSeparator()
{
    wchar_t separator[8] = L".";
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, std::size(separator));
    return separator[0];
}

std::wstring RegionalFixedToStr(double value, int decimals)
{
    std::wstring text = FixedToStr(value, decimals);
    std::ranges::replace(text, L'.', RegionalDecimalSeparator());
    return text;
}

} // namespace tovex
