// The Windows API, without those of its macros that would rename things of our own.
#pragma once

#include <windows.h>

#undef GetFileVersionInfo
#undef LoadImage
#undef LoadString
