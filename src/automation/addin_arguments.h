// The array in which 1C passes the arguments of a method: handing it to IDispatch, and showing it in the log.
#pragma once

#include "automation/automation_class.h"

#include <span>

namespace tovex
{

// Keeps the array locked. No array is an empty one; anything but a row of variants raises E_INVALIDARG.
class ArgumentArray
{
public:
    explicit ArgumentArray(SAFEARRAY* array);
    ArgumentArray(const ArgumentArray&) = delete;
    ArgumentArray& operator=(const ArgumentArray&) = delete;
    ~ArgumentArray();

    std::span<VARIANT> Elements() const;

private:
    SAFEARRAY* FArray;
};

// References to the elements, last first, through which the method writes its out parameters. An empty element of an
// out parameter is given the parameter's type. There must be a parameter for each element.
std::vector<VARIANT> BindArguments(std::span<const TAddinParam> params, std::span<VARIANT> elements);

// The type and the text of each argument, with asterisks for one that may hold a password, a key or a token.
std::wstring DescribeArguments(std::span<const TAddinParam> params, std::span<const VARIANT> elements);

// Empty for a value that has no text.
std::wstring TextOf(const VARIANT& value);

std::wstring vtToStr(VARTYPE type);

} // namespace tovex
