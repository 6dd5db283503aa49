// Everyday operations on UTF-16 text.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tovex
{

inline constexpr std::wstring_view LineEnd = L"\r\n";

// Trimming takes off blanks and control characters.
std::wstring Trim(std::wstring_view text);
std::wstring TrimLeft(std::wstring_view text);
std::wstring TrimRight(std::wstring_view text);

// The text before its first zero character.
std::wstring UpToZero(std::wstring_view text);

std::wstring UpperCase(std::wstring_view text);
std::wstring LowerCase(std::wstring_view text);

// Equal but for letter case, Cyrillic included.
bool SameText(std::wstring_view left, std::wstring_view right);

bool Contains(std::wstring_view text, std::wstring_view part);
// Not empty, and every character one of 0 to 9.
bool IsDigits(std::wstring_view text);
std::wstring ReplaceAll(std::wstring_view text, std::wstring_view from, std::wstring_view to);

// As much of the range as the text holds.
std::wstring SubText(std::wstring_view text, std::size_t offset, std::size_t count = std::wstring_view::npos);

// Padding never cuts.
std::wstring PadLeft(std::wstring_view text, std::size_t width, wchar_t fill = L' ');
std::wstring PadRight(std::wstring_view text, std::size_t width, wchar_t fill = L' ');

// Every field, empty ones too: n separators give n + 1 fields.
std::vector<std::wstring> Split(std::wstring_view text, wchar_t separator);
std::wstring Join(std::span<const std::wstring> items, std::wstring_view separator);

// A line ends with CR LF, CR or LF; the last one need not. JoinLines ends every line with CR LF.
std::vector<std::wstring> SplitLines(std::wstring_view text);
std::wstring JoinLines(std::span<const std::wstring> lines);

} // namespace tovex
