// Receipts of medicines whose marking is reported to their movement register: the item with the reason for its sale
// and its marking code, and the close with the user attribute that names the document.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// UserAttributeName and UserAttributeValue as the document's user attribute.
int FNSendUserAttribute(TFiscalPrinter& printer);
// An item with its reason in the first 64 characters of UserAttributeValue, and its marking code.
int FNOperationMdlp(TFiscalPrinter& printer);
// Closes the receipt with its user attribute.
int FNCloseCheckMdlp(TFiscalPrinter& printer);

} // namespace tovex
