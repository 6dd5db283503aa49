// The number of the next non-fiscal document, kept in the user's registry for each device's serial number.
#pragma once

#include <string>

namespace tovex
{

// A failure is only logged; a number that is missing or unreadable is 1.
int ReadCheckNumber(const std::wstring& serialNumber);
void WriteCheckNumber(const std::wstring& serialNumber, int number);

} // namespace tovex
