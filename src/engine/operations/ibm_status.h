// The state of the printer in the way of an IBM printer, a few reports of one command each, and the document brackets
// that this driver's devices do not need.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// With date, time, counters and the cash total; the short one has only the status bytes. Both go to the log bit by bit.
int GetIBMStatus(TFiscalPrinter& printer);
int GetShortIBMStatus(TFiscalPrinter& printer);
// PrinterStatus.
int GetECRPrinterStatus(TFiscalPrinter& printer);

int PrintTaxReport(TFiscalPrinter& printer);
int PrintOperationalTaxReport(TFiscalPrinter& printer);

// Send nothing.
int BeginDocument(TFiscalPrinter& printer);
int EndDocument(TFiscalPrinter& printer);

} // namespace tovex
