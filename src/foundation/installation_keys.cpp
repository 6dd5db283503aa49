#include "foundation/installation_keys.h"

#include "foundation/byte_text.h"
#include "foundation/folders.h"

namespace tovex
{
namespace
{

struct KeySetting
{
    const wchar_t* Name;
    const wchar_t* Default;
};

// In the order of InstallationKey.
constexpr KeySetting KeySettings[] = {
    {L"PasswordKey", L"3C71E8059AD246BF17C3805E6B29F4AD"},
    {L"AuthKeyFileKey", L"9e2b7c50d8a1f346b0c5e9d2a7f48163"},
    {L"AuthKeyResetCode", L"5AC3963C"},
    {L"UpdateServiceKey", L"546F766578557064617465436C69656E"},
    {L"UpdateServiceVector", L"D40B6E97215FA8C37B3E90D5482CE61F"},
};

} // namespace

Bytes GetInstallationKey(InstallationKey key)
{
    const KeySetting& setting = KeySettings[static_cast<int>(key)];
    const auto keys = RegistryKey::Open(RegistryRoot::LocalMachine, DriverKeyPath(L"Keys"));
    const auto stored = keys ? keys->ReadBinary(setting.Name) : std::nullopt;
    return stored ? *stored : HexToStr(setting.Default);
}

} // namespace tovex
