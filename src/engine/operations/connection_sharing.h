// A device that reaches the OFD through this PC's shared internet connection can lose it for good while the PC's
// sharing still looks on. When the OFD has taken nothing since the last check, sharing is switched off and on again.
#pragma once

#include "platform/connection_sharing.h"

namespace tovex
{

class TFiscalPrinter;

// Does nothing unless ICSEnabled is on. The exchange status is read under the engine's lock; the reset, which does
// not talk to the device, runs after it is released.
int ICSReset(TFiscalPrinter& printer, IConnectionSharing& sharing);
int ICSReset(TFiscalPrinter& printer);

// Shares the public connection anew, when there are both a public and a private one.
void DoICSReset(IConnectionSharing& sharing);

} // namespace tovex
