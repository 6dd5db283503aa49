// The private parts of the engine, shared by the sources that define its members and by nothing else.
#pragma once

#include "devicelink/printer_driver.h"
#include "engine/fiscal_printer.h"
#include "engine/hooks.h"
#include "engine/models/printer_model.h"
#include "engine/ofd_exchange.h"
#include "platform/timer.h"

#include <mutex>
#include <thread>

namespace tovex
{

struct TFiscalPrinter::Parts
{
    Parts(TFiscalPrinter& printer, EngineExtensions extensions);

    std::recursive_mutex Mutex;
    std::atomic<std::thread::id> LockOwner;
    int LockDepth = 0;

    std::unique_ptr<IPrinterDriver> Driver;
    TPrinterModel Model;
    std::optional<TPrinterModels> Models;

    EngineExtensions Extensions;
    ICashControl* Feed = nullptr;
    std::optional<TDriverPlugins> Plugins;
    std::vector<std::pair<const void*, std::shared_ptr<void>>> Owned;

    OFDExchange OFD;
    bool OFDJoinPending = false; // the thread was stopped under the lock, where it cannot be waited for

    Timer DisconnectTimer;
    std::int64_t LastCommandTime = 0;
};

} // namespace tovex
