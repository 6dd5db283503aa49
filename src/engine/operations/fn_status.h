// What the fiscal storage says of itself, and its document in progress.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

int FNGetStatus(TFiscalPrinter& printer);
int FNCancelDocument(TFiscalPrinter& printer);
int FNGetSerial(TFiscalPrinter& printer);
int FNGetExpirationTime(TFiscalPrinter& printer);
// The summary of document DocumentNumber, which stays the host's number.
int FNFindDocument(TFiscalPrinter& printer);
int FNGetOFDTicketByDocNumber(TFiscalPrinter& printer);

} // namespace tovex
