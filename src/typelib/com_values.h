// A value on its way between an automation type and the type that holds it in the library.
#pragma once

#include "platform/code_page.h"
#include "platform/com.h"

#include <type_traits>

namespace tovex
{

template <class Value, class... Candidates>
concept OneOf = (std::is_same_v<Value, Candidates> || ...);

// A whole number keeps the bits that fit, and bytes cross as text in the ANSI code page. The caller owns a BSTR.
template <class Com, class Value>
Com ToCom(const Value& value)
{
    if constexpr (OneOf<Com, VARIANT_BOOL>)
        return value ? VARIANT_TRUE : VARIANT_FALSE;
    else if constexpr (OneOf<Com, CY> && OneOf<Value, double>)
        return ToCom<CY>(DoubleToCurrency(value));
    else if constexpr (OneOf<Com, CY>)
        return CY{.int64 = value.Units()};
    else if constexpr (OneOf<Value, DateTime>)
        return value.Days();
    else if constexpr (OneOf<Value, Bytes>)
        return ToCom<BSTR>(FromAnsi(value));
    else if constexpr (OneOf<Com, BSTR>)
        return Bstr(value).Detach();
    else if constexpr (OneOf<Com, VARIANT>)
        return Variant(value).Detach();
    else
        return static_cast<Com>(value);
}

// A std::wstring_view borrows the BSTR.
template <class Value, class Com>
Value FromCom(const Com& value)
{
    if constexpr (OneOf<Com, CY> && OneOf<Value, double>)
        return FromCom<Currency>(value).ToDouble();
    else if constexpr (OneOf<Com, CY>)
        return Currency::FromUnits(value.int64);
    else if constexpr (OneOf<Value, DateTime>)
        return DateTime::FromDays(value);
    else if constexpr (OneOf<Value, Bytes>)
        return ToAnsi(BstrView(value));
    else if constexpr (OneOf<Com, BSTR>)
        return Value(BstrView(value));
    else
        return static_cast<Value>(value);
}

} // namespace tovex
