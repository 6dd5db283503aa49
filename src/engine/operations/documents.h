// The pieces of a document that the device prints on request: its end, the cliche and the advertising trailer, and the
// documents that are not fiscal, with their attributes.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// 53h with FinishDocumentMode.
int FinishDocument(TFiscalPrinter& printer);
int PrintCliche(TFiscalPrinter& printer);
int PrintTrailer(TFiscalPrinter& printer);
// Prints the last slip document once more.
int ReprintSlipDocument(TFiscalPrinter& printer);

int OpenNonfiscalDocument(TFiscalPrinter& printer);
int CloseNonfiscalDocument(TFiscalPrinter& printer);
// AttributeNumber with AttributeValue, in the open document that is not fiscal.
int PrintAttribute(TFiscalPrinter& printer);

} // namespace tovex
