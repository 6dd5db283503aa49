// How many characters a printed line of the device holds, learned once for each logical device.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// Asks the device for the metrics of its first font, under the system administrator's password, while the logical
// device does not know its width yet.
int GetCharLineLength(TFiscalPrinter& printer);
int Get_CharLineLength(TFiscalPrinter& printer);

} // namespace tovex
