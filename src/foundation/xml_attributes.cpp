#include "foundation/xml_attributes.h"

#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace tovex
{
namespace
{

std::optional<std::wstring> FindAttribute(XmlElement element, std::wstring_view name, Attr presence)
{
    auto value = element.Attribute(name);
    if (!value && presence == Attr::Required)
        throw Exception(Format(L"No XML attribute %s", name));
    return value;
}

int IntegerOf(std::wstring_view name, std::wstring_view text)
{
    if (const auto value = TryStrToInt(text))
        return *value;
    throw Exception(Format(L"Wrong Integer XML Value %s: %s", name, text));
}

// -1, which no date or time accepts, for anything but digits.
int NumberOf(std::wstring_view text)
{
    return text.find_first_not_of(L"0123456789") == text.npos ? TryStrToInt(text).value_or(-1) : -1;
}

std::optional<DateTime> TryParseDate(std::wstring_view text)
{
    const auto fields = Split(text, L'-');
    if (fields.size() != 3 || fields[0].size() != 4)
        return std::nullopt;
    return TryEncodeDate(NumberOf(fields[0]), NumberOf(fields[1]), NumberOf(fields[2]));
}

// The seconds, and their fraction, may be left out.
std::optional<DateTime> TryParseTime(std::wstring_view text)
{
    const auto fields = Split(text, L':');
    if (fields.size() != 2 && fields.size() != 3)
        return std::nullopt;
    const auto seconds = Split(fields.size() == 3 ? fields[2] : L"0", L'.');
    if (seconds.size() > 2)
        return std::nullopt;
    const int milliseconds = seconds.size() == 2 ? NumberOf((seconds[1] + L"000").substr(0, 3)) : 0;
    return TryEncodeTime(NumberOf(fields[0]), NumberOf(fields[1]), NumberOf(seconds[0]), milliseconds);
}

} // namespace

bool HasAttribute(XmlElement element, std::wstring_view name)
{
    return element.Attribute(name).has_value();
}

std::wstring LoadString(XmlElement element, std::wstring_view name, Attr presence)
{
    return FindAttribute(element, name, presence).value_or(L"");
}

bool LoadBool(XmlElement element, std::wstring_view name, Attr presence)
{
    return IsTrue(LoadString(element, name, presence));
}

int LoadInteger(XmlElement element, std::wstring_view name, Attr presence)
{
    const auto text = FindAttribute(element, name, presence);
    return text ? IntegerOf(name, *text) : 0;
}

int LoadIntegerDef(XmlElement element, std::wstring_view name, int defaultValue, Attr presence)
{
    const std::wstring text = LoadString(element, name, presence);
    return text.empty() ? defaultValue : IntegerOf(name, text);
}

double LoadDouble(XmlElement element, std::wstring_view name, Attr presence)
{
    const auto text = FindAttribute(element, name, presence);
    return text ? StrToFloat(*text) : 0;
}

Currency LoadDecimal(XmlElement element, std::wstring_view name, Attr presence)
{
    const auto text = FindAttribute(element, name, presence);
    try
    {
        return text ? StrToCurrency(*text) : Currency();
    }
    catch (const EConvertError&)
    {
        throw Exception(Format(L"Wrong Decimal XML Value %s: %s", name, *text));
    }
}

DateTime LoadDateTime(XmlElement element, std::wstring_view name, Attr presence)
{
    const auto text = FindAttribute(element, name, presence);
    try
    {
        return text ? DT1CToDateTime(*text) : DateTime();
    }
    catch (const EConvertError&)
    {
        throw Exception(Format(L"Wrong format of DateTime %s", *text));
    }
}

bool IsTrue(std::wstring_view text)
{
    return !text.empty() && text != L"0" && !SameText(text, L"FALSE");
}

DateTime DT1CToDateTime(std::wstring_view text)
{
    const auto parts = Split(Trim(ReplaceAll(text, L"T", L" ")), L' ');
    const auto date = TryParseDate(parts[0]);
    const auto time = parts.size() > 1 ? TryParseTime(parts[1]) : DateTime();
    if (!date || !time || parts.size() > 2)
        throw EConvertError(Format(L"'%s' is not a valid date and time", text));
    return date->At(*time);
}

} // namespace tovex
