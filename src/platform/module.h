// The module that this code is linked into: the library, not the program that loaded it.
#pragma once

#include "platform/win32.h"

#include <string>

namespace tovex
{

HMODULE ThisModule();

// The full path of the module's file.
std::wstring GetDllFileName();

// Keeps the module loaded until the process ends. A statically linked MinGW runtime does not survive being loaded and
// unloaded again and again, and hosts do just that through CoFreeUnusedLibraries.
void PinThisModule();

} // namespace tovex
