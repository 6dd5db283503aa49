#include "engine/operations/plugin_settings.h"

#include "engine/firmware_update_params.h"
#include "engine/hooks.h"

namespace tovex
{
namespace
{

TFirmwareUpdateParams& Reloaded(TFiscalPrinter& printer)
{
    auto& params = printer.Owned<TFirmwareUpdateParams>();
    params.Load();
    return params;
}

template <class Value>
void Store(TFiscalPrinter& printer, Value TFirmwareUpdateParams::*field, Value value)
{
    TFirmwareUpdateParams& params = Reloaded(printer);
    params.*field = std::move(value);
    params.Save();
}

} // namespace

bool Get_FWUpdateEnabled(TFiscalPrinter& printer)
{
    return Reloaded(printer).Enabled;
}

void Set_FWUpdateEnabled(TFiscalPrinter& printer, bool value)
{
    Store(printer, &TFirmwareUpdateParams::Enabled, value);
}

std::wstring Get_FWUpdateServerURL(TFiscalPrinter& printer)
{
    return Reloaded(printer).ServerUrl;
}

void Set_FWUpdateServerURL(TFiscalPrinter& printer, std::wstring_view value)
{
    Store(printer, &TFirmwareUpdateParams::ServerUrl, std::wstring(value));
}

int Get_FWUpdatePollInterval(TFiscalPrinter& printer)
{
    return Reloaded(printer).PollInterval;
}

void Set_FWUpdatePollInterval(TFiscalPrinter& printer, int value)
{
    Store(printer, &TFirmwareUpdateParams::PollInterval, value);
}

int PluginsUpdateSettings(TFiscalPrinter& printer)
{
    printer.ClearResult();
    printer.GetPlugins().LoadParams();
    return DriverCode::Success;
}

} // namespace tovex
