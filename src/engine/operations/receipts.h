// Receipts of the classic command set.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

int CancelCheck(TFiscalPrinter& printer);
// After paper has run out and been put back.
int ContinuePrint(TFiscalPrinter& printer);

} // namespace tovex
