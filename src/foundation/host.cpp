#include "foundation/host.h"

#include "platform/win32.h"

#include <iterator>

namespace tovex
{

std::wstring GetAppName()
{
    wchar_t caption[MAX_PATH] = L"";
    if (const HWND active = GetActiveWindow())
        GetWindowTextW(GetAncestor(active, GA_ROOTOWNER), caption, std::size(caption));
    return caption;
}

std::wstring GetCompName()
{
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD size = std::size(name);
    return GetComputerNameW(name, &size) ? name : L"";
}

} // namespace tovex
