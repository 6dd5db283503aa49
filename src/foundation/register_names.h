// The names of a device's counters: cash registers hold sums, operation registers counts and document numbers.
#pragma once

#include <string>

namespace tovex
{

std::wstring GetCashRegisterName(int number, bool hasFiscalStorage);
std::wstring GetOperRegisterName(int number, bool hasFiscalStorage);

} // namespace tovex
