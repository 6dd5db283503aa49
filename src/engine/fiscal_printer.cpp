// The engine's life, its lock, its results and the objects that it owns.
#include "devicelink/comm_error.h"
#include "engine/fiscal_printer_parts.h"
#include "engine/models/models_file.h"
#include "engine/operations/command_timeouts.h"
#include "engine/operations/connection.h"
#include "engine/settings.h"
#include "foundation/folders.h"
#include "platform/clock.h"
#include "platform/scope.h"

namespace tovex
{
namespace
{

constexpr int DisconnectTimerInterval = 1000;

} // namespace

TFiscalPrinter::Parts::Parts(TFiscalPrinter& printer, EngineExtensions extensions)
    : Extensions(std::move(extensions)), OFD(printer),
      DisconnectTimer(DisconnectTimerInterval, [&printer] { printer.OnDisconnectTimer(); })
{
}

TFiscalPrinter::TFiscalPrinter(EngineExtensions extensions)
    : FParts(std::make_unique<Parts>(*this, std::move(extensions)))
{
    InitializeProps(*this);
    Run(LoadCommandParams);
    Logger().Debug(L"Create");
}

TFiscalPrinter::~TFiscalPrinter()
{
    FParts->DisconnectTimer.Stop();
    Run(Disconnect);
    // The latest first: an object may use those that were there when it was made.
    FParts->Plugins.reset();
    while (!FParts->Owned.empty())
        FParts->Owned.pop_back();
}

TFiscalPrinter::Lock::Lock(TFiscalPrinter& printer) : FPrinter(printer)
{
    Logger().Debug(L"Lock");
    Parts& parts = *printer.FParts;
    parts.Mutex.lock();
    if (parts.LockDepth++ == 0)
        parts.LockOwner = std::this_thread::get_id();
}

TFiscalPrinter::Lock::~Lock()
{
    Logger().Debug(L"Unlock");
    Parts& parts = *FPrinter.FParts;
    const bool outermost = --parts.LockDepth == 0;
    const bool joinOFD = outermost && std::exchange(parts.OFDJoinPending, false);
    if (outermost)
        parts.LockOwner = std::thread::id();
    parts.Mutex.unlock();
    if (joinOFD)
        parts.OFD.Stop();
}

bool TFiscalPrinter::HoldsLock() const
{
    return FParts->LockOwner == std::this_thread::get_id();
}

int TFiscalPrinter::SetResult(int code, std::wstring description)
{
    ResultCodeDescription = std::move(description);
    return ResultCode = code;
}

void TFiscalPrinter::Check(int code) const
{
    if (code != DriverCode::Success)
        RaiseError(code, ResultCodeDescription);
}

int TFiscalPrinter::HandleException(const std::exception& error)
{
    const std::wstring message = MessageOf(error);
    Logger().Error(L"Handle Exception %s", message);
    if (const auto* failure = dynamic_cast<const EDriverError*>(&error))
    {
        Logger().Error(L"%d %s", failure->ErrorCode(), message);
        return SetResult(failure->ErrorCode(), message);
    }
    if (const auto* failure = dynamic_cast<const EOleSysError*>(&error))
    {
        Logger().Error(L"EOleSysError");
        DropDriver();
        Logger().Error(L"0x%8x %s", failure->ErrorCode(), message);
        return SetResult(DriverCode::ConnectionFailed, Format(L"%s %s (%x)", ResultText(DriverCode::ConnectionFailed),
                                                              message, failure->ErrorCode()));
    }
    if (dynamic_cast<const ECommError*>(&error))
        SetResult(DriverCode::NoConnection);
    else
        SetResult(DriverCode::Unknown, message);
    Logger().Error(ResultCodeDescription);
    return ResultCode;
}

void TFiscalPrinter::Restore(Snapshot snapshot)
{
    static_cast<RestorableState&>(*this) = std::move(snapshot.State);
    // What was known of an earlier connection may be true of another device.
    if (snapshot.Connection != FConnection)
        static_cast<ConnectionKnowledge&>(*this) = {};
}

const TPrinterModels& TFiscalPrinter::GetModels()
{
    if (!FParts->Models)
        LoadModelsXml(FParts->Models.emplace(), GetModulePath() + L"Models.xml");
    return *FParts->Models;
}

TDriverPlugins& TFiscalPrinter::GetPlugins()
{
    if (!FParts->Plugins)
    {
        TDriverPlugins& plugins = FParts->Plugins.emplace(*this);
        if (FParts->Extensions.AddPlugins)
            FParts->Extensions.AddPlugins(*this, plugins);
    }
    return *FParts->Plugins;
}

ICashControl* TFiscalPrinter::GetCashControl()
{
    if (!FParts->Feed && FParts->Extensions.GetFeed)
        FParts->Feed = &FParts->Extensions.GetFeed(*this);
    return FParts->Feed;
}

ICashControl* TFiscalPrinter::ExistingCashControl() const
{
    return FParts->Feed;
}

IMarkingScanner* TFiscalPrinter::GetScanner() const
{
    return FParts->Extensions.Scanner.get();
}

const ReceiptJournal& TFiscalPrinter::GetJournal() const
{
    return FParts->Extensions.Journal;
}

void* TFiscalPrinter::FindOwned(const void* key) const
{
    for (const auto& [partKey, part] : FParts->Owned)
        if (partKey == key)
            return part.get();
    return nullptr;
}

void* TFiscalPrinter::AddOwned(const void* key, std::shared_ptr<void> part)
{
    return FParts->Owned.emplace_back(key, std::move(part)).second.get();
}

void TFiscalPrinter::OnDisconnectTimer()
{
    // A dialog or a call to a remote server dispatches messages in the middle of a command.
    if (!DisconnectOnIdle || HoldsLock() || TickCount() - FParts->LastCommandTime <= DisconnectOnIdleTimeout)
        return;
    FParts->DisconnectTimer.Stop();
    Logger().Debug(L"On Disconnect Timer event");
    // The host may not have read the result of its last call yet.
    const ScopedValue code(ResultCode);
    const ScopedValue description(ResultCodeDescription);
    Run(Disconnect);
}

} // namespace tovex
