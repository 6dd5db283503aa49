#include "platform/module.h"

namespace tovex
{
namespace
{

HMODULE FindThisModule(DWORD flags)
{
    static const wchar_t Landmark = 0;
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | flags, &Landmark, &module);
    return module;
}

} // namespace

HMODULE ThisModule()
{
    return FindThisModule(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT);
}

std::wstring GetDllFileName()
{
    for (std::wstring path(MAX_PATH, L'\0');; path.resize(2 * path.size()))
    {
        const DWORD length = GetModuleFileNameW(ThisModule(), path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size())
            return path.substr(0, length);
    }
}

void PinThisModule()
{
    FindThisModule(GET_MODULE_HANDLE_EX_FLAG_PIN);
}

} // namespace tovex
