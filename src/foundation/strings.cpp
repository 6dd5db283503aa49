#include "foundation/strings.h"

#include "platform/numbers.h"
#include "platform/text.h"

namespace tovex
{

std::wstring AddLeadingZeros(std::wstring_view text, std::size_t width)
{
    return PadLeft(text.substr(0, width), width, L'0');
}

std::wstring AddFinalSpaces(std::wstring_view text, std::size_t width)
{
    return PadRight(text.substr(0, width), width);
}

std::optional<std::wstring> GetSubString(std::wstring_view text, int index, std::wstring_view separators)
{
    for (int number = 1; !text.empty(); ++number)
    {
        const std::wstring_view field = text.substr(0, text.find_first_of(separators));
        if (number == index)
            return std::wstring(field);
        text.remove_prefix(std::min(field.size() + 1, text.size()));
    }
    return std::nullopt;
}

std::wstring GetString(std::wstring_view text, int index, std::wstring_view separators)
{
    return GetSubString(text, index, separators).value_or(L"");
}

int GetInteger(std::wstring_view text, int index, std::wstring_view separators)
{
    const auto field = GetSubString(text, index, separators);
    return field ? StrToInt(*field) : 0;
}

std::wstring Trim2(std::wstring_view text)
{
    return UpToZero(Trim(text));
}

std::wstring GetTableName(std::wstring_view name)
{
    return UpperCase(name.substr(0, 1)) + LowerCase(SubText(name, 1));
}

std::wstring TimeToStr1C(DateTime time)
{
    return ReplaceAll(FormatDateTime(L"hh:nn:ss", time), L":", RegionalTimeSeparator());
}

} // namespace tovex
