// The version of the library, from its own version resource.
#pragma once

#include <string>

namespace tovex
{

struct VersionInfo
{
    int Major = 0;
    int Minor = 0;
    int Release = 0;
    int Build = 0;
};

// All zeros in a module without a version resource.
VersionInfo GetLibraryVersion();

// "1.2.3.4"
std::wstring GetFileVersionInfoStr();

} // namespace tovex
