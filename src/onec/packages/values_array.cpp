/*
 * Reads and writes single elements of the array by late-bound calls to its object, and describes
 * the whole array for the log. The typed getters all go through TryRead, which turns a failure
 * into an empty optional. The log functions walk a table whose rows pair a label and an index with
 * a function that shows the element by way of those getters. StoreSerialNumber is the one that
 * writes, and it reports failure by raising.
 */
#include "onec/packages/values_array.h"

#include "automation/secret_text.h"
#include "foundation/driver_error.h"
#include "foundation/translation.h"
#include "platform/format.h"
#include "platform/late_bound.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace tovex
{
namespace
{

// Shared by StoreSerialNumber and the log table, so that both mean the same element.
constexpr int SerialNumberIndex = 5;
constexpr std::wstring_view Unreadable = L"<?\?>"; // the backslash keeps it from being a trigraph

LateBound ObjectOf(const Variant& array)
{
    const Variant object = array.ConvertedTo(VT_DISPATCH);
    // A variant can be of the object type and still hold a null pointer, so the conversion alone
    // is not enough.
    if (!object.pdispVal)
        throw EOleSysError(E_POINTER);
    return LateBound(object.pdispVal);
}

// The conversion comes in as a member pointer so that it runs inside the same try block as the
// call: a missing element and an unsuitable value end alike.
template <class Value>
std::optional<Value> TryRead(const Variant& array, int index, Value (Variant::*convert)() const)
{
    try
    {
        // The index is passed by reference and so needs a variable that lives through the call.
        Variant argument(index);
        // Both flags are given so that the object may offer Get as a method or as a property.
        const Variant element =
            ObjectOf(array).Invoke(L"Get", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {ReferenceTo(argument)});
        return (element.*convert)();
    }
    catch (const Exception&)
    {
        return std::nullopt;
    }
}

using Shown = std::optional<std::wstring>;

// Like the other functions of this form, returns nothing for an unreadable element and leaves the
// placeholder to Describe.
Shown Integer(const Variant& array, int index)
{
    const auto value = GetIntParamValue(array, index);
    return value ? IntToStr(*value) : Shown();
}

Shown Boolean(const Variant& array, int index)
{
    const auto value = GetBoolParamValue(array, index);
    return value ? BoolToStr(*value) : Shown();
}

Shown Rate(const Variant& array, int index)
{
    const auto value = GetSingleParamValue(array, index);
    return value ? RegionalFixedToStr(*value, 2) : Shown();
}

Shown Password(const Variant& array, int index)
{
    const auto value = GetStrParamValue(array, index);
    // Only a password with content is masked. An empty one is shown as empty and an unreadable one
    // stays without a value, so the log tells the three cases apart.
    return value && !value->empty() ? Shown(ValueMask) : value;
}

constexpr auto Text = GetStrParamValue;

struct LoggedElement
{
    std::wstring_view Label;
    int Index;
    Shown (*Show)(const Variant& array, int index);
};

// The rows stand in the order of the log line. A new one belongs above the last, which
// ValuesArrayToStr cuts off by its position.
constexpr LoggedElement SettingsElements[] = {
    {L"Port", 0, Integer},
    {L"Speed", 1, Integer},
    {L"Userpassword", 2, Password},
    {L"AdminPassword", 3, Password},
    {L"Timeout", 4, Integer},
    {L"Tax1", 6, Rate},
    {L"Tax2", 7, Rate},
    {L"Tax3", 8, Rate},
    {L"Tax4", 9, Rate},
    {L"CloseSession", 10, Boolean},
    {L"EnableLog", 11, Boolean},
    {L"PayName1", 12, Text},
    {L"PayName2", 13, Text},
    {L"PrintLogo", 14, Boolean},
    {L"LogoSize", 15, Integer},
    {L"ConnectionType", 16, Integer},
    {L"ComputerName", 17, Text},
    {L"IPAddress", 18, Text},
    {L"TCPPort", 19, Integer},
    {L"SerialNumber", SerialNumberIndex, Text}, // last, so that it can be left out
};

// A layout of its own: there is no administrator's password, so the timeout is element 3 here and
// not 4.
constexpr LoggedElement LogoElements[] = {
    {L"Port", 0, Integer},    {L"Speed", 1, Integer},          {L"Userpassword", 2, Password},
    {L"Timeout", 3, Integer}, {L"ConnectionType", 4, Integer}, {L"ComputerName", 5, Text},
    {L"IPAddress", 6, Text},  {L"TCPPort", 7, Integer},
};

// Each element is read separately, so one that fails does not hide the rest. A result looks like
// "Port: 1; Speed: 9600".
std::wstring Describe(const Variant& array, std::span<const LoggedElement> elements)
{
    std::vector<std::wstring> items;
    for (const auto& [label, index, show] : elements)
        items.push_back(Format(L"%s: %s", label, show(array, index).value_or(std::wstring(Unreadable))));
    return Join(items, L"; ");
}

} // namespace

std::optional<int> GetIntParamValue(const Variant& array, int index)
{
    return TryRead(array, index, &Variant::AsInteger);
}

std::optional<bool> GetBoolParamValue(const Variant& array, int index)
{
    return TryRead(array, index, &Variant::AsBool);
}

std::optional<float> GetSingleParamValue(const Variant& array, int index)
{
    // Read as a double; the returned optional then narrows it to float.
    return TryRead(array, index, &Variant::AsDouble);
}

std::optional<std::wstring> GetStrParamValue(const Variant& array, int index)
{
    return TryRead(array, index, &Variant::AsText);
}

void RaiseInvalidValue(std::wstring_view name)
{
    RaiseError(DriverCode::InvalidProperty,
               Format(L"%s, \"%s\"", GetRes(L"Не удается прочитать параметр из массива значений"), name));
}

void StoreSerialNumber(const Variant& array, std::wstring_view serialNumber)
{
    // Covers ObjectOf as well, so a value that is no object at all gives the same error as a
    // refused write.
    try
    {
        ObjectOf(array).Call(L"set", {SerialNumberIndex, serialNumber});
    }
    catch (const Exception&)
    {
        RaiseError(DriverCode::Unknown,
                   GetRes(L"Не удалось записать в \"МассивЗначений\" значение") + L" \"SerialNumber\"");
    }
}

std::wstring ValuesArrayToStr(const Variant& array, bool withSerialNumber)
{
    const std::span elements(SettingsElements);
    // Of the 20 rows, the first 19 are described when the serial number is to be left out.
    return Describe(array, elements.first(elements.size() - (withSerialNumber ? 0 : 1)));
}

std::wstring LogoValuesArrayToStr(const Variant& array)
{
    return Describe(array, LogoElements);
}

} // namespace tovex
