// How a plug-in keeps its settings: a registry key of its own beside the driver's, under the root that the driver's
// storage setting chooses. A settings class lists its values once, in their order, as Values(self, visit).
#pragma once

#include "devicelink/storage_type.h"
#include "foundation/common_texts.h"
#include "foundation/folders.h"
#include "foundation/log_file.h"
#include "platform/registry.h"

namespace tovex
{

// Starts from the defaults and never makes the key. A value that cannot be read ends the reading, which is logged:
// the values read until then stay, the others keep their defaults.
template <class Params>
void LoadSettings(std::wstring_view keyName, Params& params)
{
    params.SetDefaults();
    try
    {
        if (const auto key = RegistryKey::Open(GetRegRootKey(GetStorageType()), DriverKeyPath(keyName)))
            Params::Values(params, [&](const wchar_t* name, auto& field) { key->ReadInto(name, field); });
    }
    catch (const std::exception& error)
    {
        GlobalLogger().Error(GetRes(ParamsReadErrorPrefix), error);
    }
}

// A failure is logged, not raised.
template <class Params>
void SaveSettings(std::wstring_view keyName, const Params& params)
{
    try
    {
        RegistryKey key = RegistryKey::Create(GetRegRootKey(GetStorageType()), DriverKeyPath(keyName));
        Params::Values(params, [&](const wchar_t* name, const auto& field) { key.WriteValue(name, field); });
    }
    catch (const std::exception& error)
    {
        GlobalLogger().Error(GetRes(ParamsWriteErrorPrefix), error);
    }
}

} // namespace tovex
