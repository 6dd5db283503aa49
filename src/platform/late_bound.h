// Calling the members of an automation object by name, as a script does.
#pragma once

#include "platform/com.h"

#include <vector>

namespace tovex
{

// A failed call raises EOleSysError, with the object's own code and description when it gave them.
class LateBound
{
public:
    explicit LateBound(ComPtr<IDispatch> object) : FObject(std::move(object)) {}

    IDispatch& Object() const { return *FObject; }

    // Runs a method or reads a property.
    Variant Call(const std::wstring& name, const std::vector<Variant>& arguments = {}) const;
    void Put(const std::wstring& name, const Variant& value) const;

    // Passes the arguments as they are, references too. The kind is a set of DISPATCH_ flags.
    Variant Invoke(const std::wstring& name, WORD kind, std::vector<VARIANT> arguments) const;

private:
    ComPtr<IDispatch> FObject;
};

// An argument through which the callee reads and writes the value in place, keeping its type.
VARIANT ReferenceTo(VARIANT& value);

} // namespace tovex
