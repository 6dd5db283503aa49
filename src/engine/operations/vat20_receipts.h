// Receipts at the 20% VAT rate: the device is switched to the rate before the receipt is opened.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// Of the kind that CheckType names; the session is opened first when it is closed.
int OpenCheckNDS20(TFiscalPrinter& printer);
int FNOpenCheckCorrectionNDS20(TFiscalPrinter& printer);

} // namespace tovex
