#include "engine/firmware_update_params.h"

#include "devicelink/storage_type.h"
#include "foundation/common_texts.h"
#include "foundation/folders.h"
#include "foundation/log_file.h"

namespace tovex
{
namespace
{

const std::wstring KeyName = L"FWUpdatePlugin";

template <class Params, class Visit>
void ForEachValue(Params& params, Visit visit)
{
    visit(L"Enabled", params.Enabled);
    visit(L"ServerUrl", params.ServerUrl);
    visit(L"LocalDravikServerAddress", params.LocalDravikServerAddress);
    visit(L"LocalDravikServerPort", params.LocalDravikServerPort);
    visit(L"PollInterval", params.PollInterval);
    visit(L"LocalPath", params.LocalPath);
    visit(L"FWUpdateSource", params.FWUpdateSource);
    visit(L"FWUpdateMethod", params.FWUpdateMethod);
}

RegistryRoot Root()
{
    return GetRegRootKey(GetStorageType());
}

} // namespace

void TFirmwareUpdateParams::SetDefaults()
{
    Enabled = false;
    ServerUrl = L"http://127.0.0.1:8888/check_firmware";
    LocalDravikServerAddress = L"127.0.0.1";
    LocalDravikServerPort = 4244;
    PollInterval = 15;
    LocalPath = GetModulePath();
    FWUpdateSource = UpdateServer;
    FWUpdateMethod = UsbDfu;
}

void TFirmwareUpdateParams::Load()
{
    SetDefaults();
    try
    {
        if (const auto key = RegistryKey::Open(Root(), DriverKeyPath(KeyName)))
            ForEachValue(*this, [&](const wchar_t* name, auto& field) { key->ReadInto(name, field); });
    }
    catch (const std::exception& error)
    {
        GlobalLogger().Error(GetRes(ParamsReadErrorPrefix), error);
    }
}

void TFirmwareUpdateParams::Save() const
{
    try
    {
        RegistryKey key = RegistryKey::Create(Root(), DriverKeyPath(KeyName));
        ForEachValue(*this, [&](const wchar_t* name, const auto& field) { key.WriteValue(name, field); });
    }
    catch (const std::exception& error)
    {
        GlobalLogger().Error(GetRes(ParamsWriteErrorPrefix), error);
    }
}

} // namespace tovex
