// The documents that the fiscal storage keeps: read back as TLV, turned into text and printed, with the operator's
// confirmation; and the receipts of the journal's database, found and printed again.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// Asks for document DocumentNumber, which sets DocumentType and DataLength, and starts its reading.
int FNRequestFiscalDocumentTLV(TFiscalPrinter& printer);
// The next block of the reading, in TLVData; empty, or error 8, at the end.
int FNReadFiscalDocumentTLV(TFiscalPrinter& printer);
// FNReadFiscalDocumentTLV, tried again while the link is lost.
int ReadFiscalDocumentBlock(TFiscalPrinter& printer);
// Reads out and drops the rest of a document whose reading was left open, so that the storage takes other commands.
// The result is that of the last block read: error 8 when the reading ran to its end.
int FNInterruptFiscalDocumentReading(TFiscalPrinter& printer);

// The text of a receipt's QR code: "t=20240131T1530&s=123.40&fn=...&i=...&fp=...&n=1".
std::wstring MakeFiscalQR(DateTime moment, Currency amount, std::wstring_view fnNumber, std::wstring_view document,
                          std::wstring_view fiscalSign, int operationType);

} // namespace tovex
