/*
 * Joins a translated phrase and the quoted parameter name, then raises them as InvalidProperty.
 */
#include "onec/packages/error_texts.h"

#include "foundation/driver_error.h"
#include "platform/format.h"

namespace tovex
{

void RaiseInvalidParameter(std::wstring_view name)
{
    RaiseError(DriverCode::InvalidProperty, Format(L"%s \"%s\"", GetRes(L"Некорректное значение параметра"), name));
}

} // namespace tovex
