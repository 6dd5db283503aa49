// Typed values from the attributes of 1C's documents. Numbers have a decimal point whatever the locale.
#pragma once

#include "foundation/xml.h"
#include "platform/currency.h"
#include "platform/date_time.h"

#undef LoadString // of <windows.h>

namespace tovex
{

// A missing optional attribute reads as empty, false or 0; a missing required one raises. An empty one is not missing.
enum class Attr
{
    Optional,
    Required,
};

bool HasAttribute(XmlElement element, std::wstring_view name);

// A value that is not of the type raises an Exception that quotes it.
std::wstring LoadString(XmlElement element, std::wstring_view name, Attr presence = Attr::Optional);
bool LoadBool(XmlElement element, std::wstring_view name, Attr presence = Attr::Optional);
int LoadInteger(XmlElement element, std::wstring_view name, Attr presence = Attr::Optional);
// The default stands for an empty value too.
int LoadIntegerDef(XmlElement element, std::wstring_view name, int defaultValue, Attr presence = Attr::Optional);
// An empty value is no number either, and raises.
double LoadDouble(XmlElement element, std::wstring_view name, Attr presence = Attr::Optional);
Currency LoadDecimal(XmlElement element, std::wstring_view name, Attr presence = Attr::Optional);
DateTime LoadDateTime(XmlElement element, std::wstring_view name, Attr presence = Attr::Optional);

// Anything but an empty text, "0" and "false" in any letter case.
bool IsTrue(std::wstring_view text);

// "2024-03-01T10:15:30", or the date alone. Raises EConvertError.
DateTime DT1CToDateTime(std::wstring_view text);

} // namespace tovex
