// Documents read back from the fiscal storage.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// Reads out and drops the rest of a document whose reading was left open.
int FNInterruptFiscalDocumentReading(TFiscalPrinter& printer);

} // namespace tovex
