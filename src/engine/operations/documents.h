// Documents that the device prints outside receipts, and how it finishes them.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// Ends the document that the device is printing, with its trailer or without, as FinishDocumentMode says.
int FinishDocument(TFiscalPrinter& printer);

} // namespace tovex
