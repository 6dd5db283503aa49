// How DriverClient calls a function of a virtual table by its number. Every one of them has a single parameter.
#pragma once

#include "platform/com.h"

#include <type_traits>

namespace tovex
{

template <class Argument>
void CallSlot(IDispatch& object, int slot, Argument argument)
{
    using Function = HRESULT(STDMETHODCALLTYPE*)(IDispatch*, Argument);
    const Function* table = *reinterpret_cast<const Function* const*>(&object);
    OleCheck(table[slot](&object, argument));
}

// Calls a getter or a method.
template <class Value>
Value Take(IDispatch& object, int slot)
{
    if constexpr (std::is_same_v<Value, bool>)
        return Take<VARIANT_BOOL>(object, slot) != VARIANT_FALSE;
    else if constexpr (std::is_same_v<Value, Currency>)
        return Currency::FromUnits(Take<CY>(object, slot).int64);
    else if constexpr (std::is_same_v<Value, DateTime>)
        return DateTime::FromDays(Take<DATE>(object, slot));
    else if constexpr (std::is_same_v<Value, std::wstring>)
    {
        Bstr text;
        CallSlot(object, slot, text.Put());
        return text.Text();
    }
    else
    {
        Value value{};
        CallSlot(object, slot, &value);
        return value;
    }
}

// Calls a setter.
template <class Value>
void Give(IDispatch& object, int slot, Value value)
{
    if constexpr (std::is_same_v<Value, bool>)
        CallSlot(object, slot, value ? VARIANT_TRUE : VARIANT_FALSE);
    else if constexpr (std::is_same_v<Value, Currency>)
        CallSlot(object, slot, CY{.int64 = value.Units()});
    else if constexpr (std::is_same_v<Value, DateTime>)
        CallSlot(object, slot, value.Days());
    else if constexpr (std::is_same_v<Value, std::wstring_view>)
        CallSlot(object, slot, Bstr(value).Get());
    else
        CallSlot(object, slot, value);
}

} // namespace tovex
