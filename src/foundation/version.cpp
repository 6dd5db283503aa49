#include "foundation/version.h"

#include "platform/format.h"
#include "platform/module.h"

namespace tovex
{

VersionInfo GetLibraryVersion()
{
    const HMODULE module = ThisModule();
    const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
    const auto* data = resource ? static_cast<const Byte*>(LockResource(LoadResource(module, resource))) : nullptr;
    if (!data)
        return {};

    // The query may write to the block that it is given.
    Bytes copy(data, data + SizeofResource(module, resource));
    void* value = nullptr;
    UINT size = 0;
    if (!VerQueryValueW(copy.data(), L"\\", &value, &size) || size < sizeof(VS_FIXEDFILEINFO))
        return {};
    const auto& info = *static_cast<const VS_FIXEDFILEINFO*>(value);
    return {HIWORD(info.dwFileVersionMS), LOWORD(info.dwFileVersionMS), HIWORD(info.dwFileVersionLS),
            LOWORD(info.dwFileVersionLS)};
}

std::wstring GetFileVersionInfoStr()
{
    const VersionInfo version = GetLibraryVersion();
    return Format(L"%d.%d.%d.%d", version.Major, version.Minor, version.Release, version.Build);
}

} // namespace tovex
