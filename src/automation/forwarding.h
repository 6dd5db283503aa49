// The steps that every member of the main driver object takes. The generated functions are one call of ReadMember or
// WriteMember each, with the member's row in the catalogue and its target: a function, or one of the types below.
#pragma once

#include "automation/main_object.h"
#include "automation/member_log.h"
#include "engine/fiscal_printer.h"
#include "foundation/driver_error.h"
#include "typelib/com_values.h"

namespace tovex
{

// A function whose exceptions become its result code.
template <class Receiver>
struct Operation
{
    int (*Function)(Receiver&);
};

template <class Value>
struct Field
{
    Value TFiscalPrinter::*Member;
};

// A Boolean that reads back the very bits that the host wrote for as long as it stays true.
template <class Target>
struct WordBool
{
    Target Flag;
    DISPID Id;
};

// A function takes the engine, its state, or the object itself.
template <class Receiver>
Receiver& ReceiverOf(TTovex& object)
{
    if constexpr (std::is_same_v<Receiver, TTovex>)
        return object;
    else
        return object.GetDriver();
}

template <class Com, class Receiver>
Com Load(TTovex& object, Operation<Receiver> operation)
{
    return object.GetDriver().Run([&](TFiscalPrinter&) { return operation.Function(ReceiverOf<Receiver>(object)); });
}

template <class Com, class Value, class Receiver>
Com Load(TTovex& object, Value (*getter)(Receiver&))
{
    return ToCom<Com>(getter(ReceiverOf<Receiver>(object)));
}

template <class Com, class Receiver, class Value>
void Store(TTovex& object, void (*setter)(Receiver&, Value), Com value)
{
    setter(ReceiverOf<Receiver>(object), FromCom<std::remove_cvref_t<Value>>(value));
}

// A part of a field, through a function that finds it.
template <class Com, class Value>
void Store(TTovex& object, Value& (*find)(TFiscalPrinter&), Com value)
{
    find(object.GetDriver()) = FromCom<Value>(value);
}

template <class Com, class Value>
Com Load(TTovex& object, Field<Value> field)
{
    return ToCom<Com>(object.GetDriver().*field.Member);
}

template <class Com, class Value>
void Store(TTovex& object, Field<Value> field, Com value)
{
    object.GetDriver().*field.Member = FromCom<Value>(value);
}

template <class Com>
Com Load(TTovex& object, Field<state::ModelValue> field)
{
    const state::ModelValue& value = object.GetDriver().*field.Member;
    if (const int* number = std::get_if<int>(&value))
        return ToCom<Com>(*number);
    if (const std::wstring* text = std::get_if<std::wstring>(&value))
        return ToCom<Com>(*text);
    return {};
}

template <class Com, class Target>
Com Load(TTovex& object, WordBool<Target> field)
{
    const Com value = Load<Com>(object, field.Flag);
    const Com written = object.WrittenBits[field.Id];
    return value && written ? written : value;
}

template <class Com, class Target>
void Store(TTovex& object, WordBool<Target> field, Com value)
{
    object.WrittenBits[field.Id] = value;
    Store(object, field.Flag, value);
}

// A getter, or a method with a result.
template <class Target, class Com>
HRESULT ReadMember(TTovex& object, std::size_t row, Target target, Com* result) noexcept
try
{
    Com& value = Required(result);
    // The caller frees these even after a failure.
    if constexpr (OneOf<Com, BSTR, VARIANT>)
        value = {};

    const MemberLog log(object.GetLogger(), MainMembers[row], MemberLog::Direction::Out);
    value = Load<Com>(object, target);
    log.WriteValue(object.GetDriver(), value);
    return S_OK;
}
catch (...)
{
    return object.SafeCallException();
}

// A setter, or a method with an argument.
template <class Target, class Com>
HRESULT WriteMember(TTovex& object, std::size_t row, Target target, Com value) noexcept
try
{
    const MemberLog log(object.GetLogger(), MainMembers[row], MemberLog::Direction::In);
    Store(object, target, value);
    log.WriteValue(object.GetDriver(), value);
    return S_OK;
}
catch (...)
{
    return object.SafeCallException();
}

} // namespace tovex
