#include "platform/text.h"

#include "platform/win32.h"

#include <algorithm>

namespace tovex
{
namespace
{

bool IsVisible(wchar_t character)
{
    return character > L' ';
}

std::wstring Padding(std::wstring_view text, std::size_t width, wchar_t fill)
{
    return std::wstring(width - std::min(width, text.size()), fill);
}

} // namespace

std::wstring Trim(std::wstring_view text)
{
    return TrimRight(TrimLeft(text));
}

std::wstring TrimLeft(std::wstring_view text)
{
    return {std::ranges::find_if(text, IsVisible), text.end()};
}

std::wstring TrimRight(std::wstring_view text)
{
    return {text.begin(), std::find_if(text.rbegin(), text.rend(), IsVisible).base()};
}

std::wstring UpToZero(std::wstring_view text)
{
    return SubText(text, 0, text.find(L'\0'));
}

std::wstring UpperCase(std::wstring_view text)
{
    std::wstring result(text);
    CharUpperBuffW(result.data(), static_cast<DWORD>(result.size()));
    return result;
}

std::wstring LowerCase(std::wstring_view text)
{
    std::wstring result(text);
    CharLowerBuffW(result.data(), static_cast<DWORD>(result.size()));
    return result;
}

bool SameText(std::wstring_view left, std::wstring_view right)
{
    const int length = static_cast<int>(left.size());
    return left.size() == right.size() &&
           (length == 0 || CompareStringOrdinal(left.data(), length, right.data(), length, TRUE) == CSTR_EQUAL);
}

bool Contains(std::wstring_view text, std::wstring_view part)
{
    return text.find(part) != text.npos;
}

bool IsDigits(std::wstring_view text)
{
    return !text.empty() && std::ranges::all_of(text, [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

std::wstring ReplaceAll(std::wstring_view text, std::wstring_view from, std::wstring_view to)
{
    std::wstring result;
    for (std::size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size()))
        result.append(text.substr(0, at)).append(to);
    return result.append(text);
}

std::wstring SubText(std::wstring_view text, std::size_t offset, std::size_t count)
{
    return std::wstring(text.substr(std::min(offset, text.size()), count));
}

std::wstring PadLeft(std::wstring_view text, std::size_t width, wchar_t fill)
{
    return Padding(text, width, fill).append(text);
}

std::wstring PadRight(std::wstring_view text, std::size_t width, wchar_t fill)
{
    return std::wstring(text).append(Padding(text, width, fill));
}

std::vector<std::wstring> Split(std::wstring_view text, wchar_t separator)
{
    std::vector<std::wstring> fields;
    for (std::size_t at; (at = text.find(separator)) != text.npos; text.remove_prefix(at + 1))
        fields.emplace_back(text.substr(0, at));
    fields.emplace_back(text);
    return fields;
}

std::wstring Join(std::span<const std::wstring> items, std::wstring_view separator)
{
    std::wstring text;
    for (const std::wstring& item : items)
        text.append(&item == items.data() ? std::wstring_view() : separator).append(item);
    return text;
}

std::vector<std::wstring> SplitLines(std::wstring_view text)
{
    std::vector<std::wstring> lines;
    while (!text.empty())
    {
        text.remove_prefix(lines.emplace_back(text.substr(0, text.find_first_of(LineEnd))).size());
        text.remove_prefix(text.starts_with(LineEnd) ? LineEnd.size() : std::min<std::size_t>(1, text.size()));
    }
    return lines;
}

std::wstring JoinLines(std::span<const std::wstring> lines)
{
    std::wstring text;
    for (const std::wstring& line : lines)
        text.append(line).append(LineEnd);
    return text;
}

} // namespace tovex
