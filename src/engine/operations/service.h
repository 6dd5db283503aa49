// The beeper, the drawer, the presenter and shutter, the test run, the dump of a device unit and the technological
// reset.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// The full status, unless it has been read already on this connection.
int SessionGetEcrStatus(TFiscalPrinter& printer);

int Beep(TFiscalPrinter& printer);
int Test(TFiscalPrinter& printer);
int InterruptTest(TFiscalPrinter& printer);
int OpenDrawer(TFiscalPrinter& printer);
// The receipt stays in the presenter, or is pushed out of it.
int PresenterKeep(TFiscalPrinter& printer);
int PresenterPush(TFiscalPrinter& printer);
// The shutter.
int OpenScreen(TFiscalPrinter& printer);
int CloseScreen(TFiscalPrinter& printer);
// Needs no password: it is what brings a device back whose settings no longer let anyone in.
int ResetSettings(TFiscalPrinter& printer);

// The dump of a device unit: its size in blocks, then one block after another.
int DampRequest(TFiscalPrinter& printer);
int GetData(TFiscalPrinter& printer);
int InterruptDataStream(TFiscalPrinter& printer);

} // namespace tovex
