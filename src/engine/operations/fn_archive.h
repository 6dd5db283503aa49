// Reading the fiscal storage out: its documents whole, gathered with their tickets into an archive that is saved as a
// report; the notifications for the marking-code server; and a few single requests.
#pragma once

#include "engine/fiscal_printer.h"
#include "fiscaldata/fn_report.h"

namespace tovex
{

int FNBeginReadNotifications(TFiscalPrinter& printer);
int FNReadNotificationBlock(TFiscalPrinter& printer);
// Confirms NotificationNumber, whose blocks add up to CheckSum.
int FNConfirmNotificationRead(TFiscalPrinter& printer);
int FNGetImplementation(TFiscalPrinter& printer);
int FNGetDocumentSize(TFiscalPrinter& printer);
int FNGetOSUSupportStatus(TFiscalPrinter& printer);

// Every TLV byte of the document or registration whose reading has begun, to the empty block or error 8 that ends it;
// another device error ends it early, and its result stays. A link that is still lost after three tries raises, and
// nothing read counts.
Bytes ReadFiscalDocumentTLV(TFiscalPrinter& printer);

} // namespace tovex
