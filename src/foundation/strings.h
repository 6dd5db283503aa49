// Fixed-width fields, separated lists and other small shapes of text.
#pragma once

#include "platform/date_time.h"

#include <string>
#include <string_view>

namespace tovex
{

// Exactly `width` characters: the start of a longer text, or a shorter text filled up.
std::wstring AddLeadingZeros(std::wstring_view text, std::size_t width);
std::wstring AddFinalSpaces(std::wstring_view text, std::size_t width);

// A field, counted from 1, of a text split at each of the separators. A final separator starts no field.
std::optional<std::wstring> GetSubString(std::wstring_view text, int index, std::wstring_view separators);
// Empty, or 0, for a missing field. GetInteger raises EConvertError for a field that is no integer.
std::wstring GetString(std::wstring_view text, int index, std::wstring_view separators);
int GetInteger(std::wstring_view text, int index, std::wstring_view separators);

// Trimmed, then cut at the first zero character that is left.
std::wstring Trim2(std::wstring_view text);

// "CASH REGISTERS" gives "Cash registers".
std::wstring GetTableName(std::wstring_view name);

// What a numeric edit field accepts from the keyboard: digits, backspace and form feed.
constexpr bool IsDigit(wchar_t key)
{
    return (key >= L'0' && key <= L'9') || key == L'\b' || key == L'\f';
}

// Hours, minutes and seconds with the user's time separator.
std::wstring TimeToStr1C(DateTime time);

} // namespace tovex
