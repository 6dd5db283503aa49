// The ways into the engine for what surrounds it: the monitoring feed and the plug-ins.
//
// A hook runs on the host's thread with the engine's lock held. It may send commands of its own, for which every hook
// is called again. Each starts from the state that the command left, and what it does to the restorable state is
// undone.
#pragma once

#include "foundation/commands.h"

#include <memory>
#include <vector>

namespace tovex
{

class TFiscalPrinter;

class ICommandHook
{
public:
    virtual ~ICommandHook() = default;

    // Asked before each of the two calls below. A hook that says no costs the command nothing, not even a snapshot.
    virtual bool Watches(Cmd code) = 0;

    // Raising cancels the command, and the exception becomes its result.
    virtual void BeforeCommand(Cmd code) = 0;
    // Called whatever the result, which ResultCode holds, and also for a command that was cancelled.
    virtual void AfterCommand(Cmd code) = 0;
};

// The monitoring feed, whose settings are kept together with the driver's.
class ICashControl : public ICommandHook
{
public:
    virtual void SetDefParams() = 0;
    virtual void LoadParams() = 0;
    virtual void SaveParams() = 0;
};

class IDriverPlugin : public ICommandHook
{
public:
    void BeforeCommand(Cmd) override {}
    void AfterCommand(Cmd) override {}

    // The driver has saved its settings, or has read them anew.
    virtual void SaveParams() {}
    virtual void LoadParams() {}

    virtual void Connect() {}
    // What was read from the device no longer holds: its firmware is being replaced, or has been.
    virtual void Disconnect() {}
};

void CallHook(TFiscalPrinter& printer, ICommandHook& hook, void (ICommandHook::*event)(Cmd), Cmd code);

// The three commands that close a receipt, before which the hooks take its subtotal.
inline bool IsReceiptClosing(Cmd code)
{
    return code == Cmd::CloseCheck || code == Cmd::CloseCheckEx || code == Cmd::FNCloseCheckEx;
}

// Passes each call to every plug-in in turn. A failure is logged and the next plug-in is called, except in
// BeforeCommand, where it is a veto.
class TDriverPlugins
{
public:
    explicit TDriverPlugins(TFiscalPrinter& printer) : FPrinter(printer) {}

    void Add(std::unique_ptr<IDriverPlugin> plugin) { FPlugins.push_back(std::move(plugin)); }

    void BeforeCommand(Cmd code);
    void AfterCommand(Cmd code);
    void SaveParams();
    void LoadParams();
    void Connect();
    void Disconnect();

private:
    template <class Call>
    void TellEach(Call call);

    TFiscalPrinter& FPrinter;
    std::vector<std::unique_ptr<IDriverPlugin>> FPlugins;
};

} // namespace tovex
