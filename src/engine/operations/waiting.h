// Waiting for the printer to finish, sending a command again while it is still busy, and bringing a device that hangs
// in a document or a printout back to rest.
//
// Each status request takes the engine's lock by itself, and the caller's thread sleeps between them, so other
// threads' commands may run meanwhile.
#pragma once

#include "engine/fiscal_printer.h"
#include "platform/clock.h"

namespace tovex
{

// Until the sub-mode lets printing go on: continues after paper was put back, and gives -34 while there is none.
int WaitForAdvancedMode(TFiscalPrinter& printer);
// While the device prints a report or a slip. A lost link is tried again for ConnectionTimeout milliseconds.
int WaitForPrinting(TFiscalPrinter& printer);
// The same, and while a document is open.
int WaitForCheckClose(TFiscalPrinter& printer);
// Ends whatever the device is in the middle of; -35 when it is still there after ten tries.
int ResetECR(TFiscalPrinter& printer);
// Forgets a font loaded into the device.
int ResetFont(TFiscalPrinter& printer);

// The answers of a device that takes the command a moment later: it still prints the previous one, or its receipt
// buffer is full.
bool IsStillPrinting(int result);

// Repeats the attempt after a short pause while the device is still printing, at most `tries` times in all, and gives
// the last result.
template <class Attempt>
int RepeatWhilePrinting(int tries, Attempt attempt)
{
    constexpr int PauseMs = 50;
    for (int made = 1;; ++made)
    {
        const int result = attempt();
        if (!IsStillPrinting(result) || made >= tries)
            return result;
        SleepFor(PauseMs);
    }
}

} // namespace tovex
