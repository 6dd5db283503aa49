// The two kinds of call that the generated functions of DriverClient make.
#pragma once

#include "typelib/com_values.h"
#include "typelib/main_interface.h"

namespace tovex
{

// Calls a getter, or a method that has a result.
template <class Value, class Com>
Value Take(ITovex51& object, HRESULT (ITovex51::*function)(Com*))
{
    if constexpr (OneOf<Com, BSTR, VARIANT>)
    {
        std::conditional_t<OneOf<Com, BSTR>, Bstr, Variant> owner;
        Com* value = owner.Put();
        OleCheck((object.*function)(value));
        return FromCom<Value>(*value);
    }
    else
    {
        Com value{};
        OleCheck((object.*function)(&value));
        return FromCom<Value>(value);
    }
}

// Calls a setter, or a method that has an argument.
template <class Value, class Com>
void Give(ITovex51& object, HRESULT (ITovex51::*function)(Com), Value value)
{
    if constexpr (OneOf<Com, BSTR>)
        OleCheck((object.*function)(Bstr(value).Get()));
    else
        OleCheck((object.*function)(ToCom<Com>(value)));
}

} // namespace tovex
