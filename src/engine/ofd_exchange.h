// Relays fiscal documents from the device to the fiscal data operator (OFD), and the operator's receipts back, on a
// thread of its own. The thread holds the engine's lock only while it talks to the device, never to the operator.
#pragma once

#include "foundation/notify_thread.h"

#include <atomic>

namespace tovex
{

class TFiscalPrinter;

class OFDExchange
{
public:
    explicit OFDExchange(TFiscalPrinter& printer) : FPrinter(printer) {}

    // Neither waits. Start does nothing while a thread is there, even one that is on its way out.
    void Start();
    void RequestStop();

    // Waits for the thread, so the caller must not hold the engine's lock.
    void Stop();

private:
    void Poll(const std::stop_token& stop);

    TFiscalPrinter& FPrinter;
    std::atomic<bool> FRunning = false;
    TNotifyThread FThread;
};

} // namespace tovex
