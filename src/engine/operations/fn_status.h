// What the fiscal storage says of itself, and its document in progress.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

int FNGetStatus(TFiscalPrinter& printer);
int FNCancelDocument(TFiscalPrinter& printer);

} // namespace tovex
