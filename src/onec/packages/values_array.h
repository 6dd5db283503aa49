// The array in which interface 1.0 passes a device's settings: an object of 1C whose elements are numbered from 0.
#pragma once

#include "platform/com.h"

#include <optional>

namespace tovex
{

// Nothing when the array has no such element or its value does not convert.
std::optional<int> GetIntParamValue(const Variant& array, int index);
std::optional<bool> GetBoolParamValue(const Variant& array, int index);
std::optional<float> GetSingleParamValue(const Variant& array, int index);
std::optional<std::wstring> GetStrParamValue(const Variant& array, int index);

// Raises -9 for a required element that could not be read.
[[noreturn]] void RaiseInvalidValue(std::wstring_view name);

// Writes the device's serial number into a settings array. Raises -8 when the array refuses it.
void StoreSerialNumber(const Variant& array, std::wstring_view serialNumber);

// For the log, with the passwords masked. These never raise.
std::wstring ValuesArrayToStr(const Variant& array, bool withSerialNumber);
std::wstring LogoValuesArrayToStr(const Variant& array);

} // namespace tovex
