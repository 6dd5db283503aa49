// Loading and saving the driver's settings, and the host's own snapshot of the state.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// A value that cannot be read is only logged, and the rest keep their defaults. ReadParams leaves the log and the
// device's messages out.
int LoadParams(TFiscalPrinter& printer);
int ReadParams(TFiscalPrinter& printer);
// Saves all that it can, and returns the first failure.
int SaveParams(TFiscalPrinter& printer);

int LoadCashControlParams(TFiscalPrinter& printer);

// One value, named by RegistryParamName as "Key\Value" below the driver's key. A written value takes effect at once.
int ReadRegistryParam(TFiscalPrinter& printer);
int WriteRegistryParam(TFiscalPrinter& printer);

int Get_SaveSettingsType(TFiscalPrinter& printer);
void Set_SaveSettingsType(TFiscalPrinter& printer, int value);

int SaveState(TFiscalPrinter& printer);
int RestoreState(TFiscalPrinter& printer);

} // namespace tovex
