// Correction receipts of the fiscal storage: begun and then built with their sums, or opened as ordinary receipts
// that carry the correction flag.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

int FNBeginCorrectionReceipt(TFiscalPrinter& printer);
// A correction of Summ1, of the kind that CheckType gives.
int FNBuildCorrectionReceipt(TFiscalPrinter& printer);
// A correction with its kind, its payments in Summ1 to Summ12 and, where the firmware takes them, Summ17 to Summ20.
int FNBuildCorrectionReceipt2(TFiscalPrinter& printer);
// An ordinary receipt of kind CheckType, opened as a correction.
int FNOpenCheckCorrection(TFiscalPrinter& printer);

} // namespace tovex
