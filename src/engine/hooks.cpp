#include "engine/hooks.h"

#include "engine/fiscal_printer.h"

namespace tovex
{

void CallHook(TFiscalPrinter& printer, ICommandHook& hook, void (ICommandHook::*event)(Cmd), Cmd code)
{
    if (!hook.Watches(code))
        return;
    const StateKeeper keeper(printer);
    (hook.*event)(code);
}

template <class Call>
void TDriverPlugins::TellEach(Call call)
{
    for (const auto& plugin : FPlugins)
    {
        try
        {
            std::invoke(call, *plugin);
        }
        catch (const std::exception& error)
        {
            GlobalLogger().Error(MessageOf(error));
        }
    }
}

void TDriverPlugins::BeforeCommand(Cmd code)
{
    for (const auto& plugin : FPlugins)
        CallHook(FPrinter, *plugin, &ICommandHook::BeforeCommand, code);
}

void TDriverPlugins::AfterCommand(Cmd code)
{
    TellEach([&](IDriverPlugin& plugin) { CallHook(FPrinter, plugin, &ICommandHook::AfterCommand, code); });
}

void TDriverPlugins::SaveParams()
{
    TellEach(&IDriverPlugin::SaveParams);
}

void TDriverPlugins::LoadParams()
{
    TellEach(&IDriverPlugin::LoadParams);
}

void TDriverPlugins::Connect()
{
    GlobalLogger().Debug(L"Plugins Connect");
    TellEach([&](IDriverPlugin& plugin) {
        const StateKeeper keeper(FPrinter);
        plugin.Connect();
    });
}

void TDriverPlugins::Disconnect()
{
    GlobalLogger().Debug(L"Plugins Disconnect");
    TellEach(&IDriverPlugin::Disconnect);
}

} // namespace tovex
