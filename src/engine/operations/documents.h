// Ending a document that the device prints piece by piece.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// 53h with FinishDocumentMode.
int FinishDocument(TFiscalPrinter& printer);

} // namespace tovex
