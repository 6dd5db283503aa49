// Switching the device's end of a TCP link to plain transfer, where a frame is only its length and its data, and back.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

int PlainTransferEnable(TFiscalPrinter& printer);
int PlainTransferDisable(TFiscalPrinter& printer);

} // namespace tovex
