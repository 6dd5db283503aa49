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

// The document with its ticket, if asked for and the operator has sent one. A document that the storage refuses has
// no data and DataLength 0; a lost link raises.
TFNDocumentRec ReadFNDocument(TFiscalPrinter& printer, int number, bool readTicket);
TFNTicketRec ReadFNTicket(TFiscalPrinter& printer, int number);
// The report of registration RegistrationNumber as it stands in the storage.
Bytes ReadFiscalizationParams(TFiscalPrinter& printer);

// An archive begins with the registration, to which the host adds document DocumentNumber one by one, reading
// their tickets until the first document that has none; then it is saved in FileName, as often as the host likes.
int FNBeginReadArchive(TFiscalPrinter& printer);
int FNReadArchiveItem(TFiscalPrinter& printer);
int FNSaveArchive(TFiscalPrinter& printer);

// The QR code of receipt DocumentNumber in BarCode.
int FNReadFiscalBarcode(TFiscalPrinter& printer);

} // namespace tovex
