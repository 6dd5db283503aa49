// The settings of the plug-ins and of the automatic firmware update, as the host reaches them through the driver.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// Each read takes the stored settings up again, so that a change by another process shows. Each write stores its one
// value and keeps the others as they are stored.
bool Get_FWUpdateEnabled(TFiscalPrinter& printer);
void Set_FWUpdateEnabled(TFiscalPrinter& printer, bool value);
std::wstring Get_FWUpdateServerURL(TFiscalPrinter& printer);
void Set_FWUpdateServerURL(TFiscalPrinter& printer, std::wstring_view value);
int Get_FWUpdatePollInterval(TFiscalPrinter& printer);
void Set_FWUpdatePollInterval(TFiscalPrinter& printer, int value);

// Every plug-in reads its settings again.
int PluginsUpdateSettings(TFiscalPrinter& printer);

} // namespace tovex
