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

// The document DocumentNumber, or with RequestDocumentType other than 0 the registration RegistrationNumber, as text
// appended to StringForPrinting; a document's text begins with the name of its type.
int FNGetDocumentAsString(TFiscalPrinter& printer);
// Prints that text and finishes the document.
int FNPrintDocument(TFiscalPrinter& printer);
// Prints the operator's ticket of document DocumentNumber.
int FNPrintOperatorConfirm(TFiscalPrinter& printer);

// The journal's database of the fiscal storage: in DBFilePath, else in the journal's own folder.
int GetDBFileName(TFiscalPrinter& printer, std::wstring& fileName);
// Moves the journalled document DocumentNumber into StringForPrinting, FiscalSign, ECRDate, ECRTime, SessionNumber,
// DBDocType, DocumentNumber and Summ1.
int DBFindDocument(TFiscalPrinter& printer);
// Prints it again, with the QR code of a receipt, and finishes the document.
int DBPrintDocument(TFiscalPrinter& printer);
// Begins a reading of the journalled documents of SessionNumber, which DBGetNextDocument moves in one by one.
int DBQueryDocumentsInSession(TFiscalPrinter& printer);
int DBGetNextDocument(TFiscalPrinter& printer);
// Prints the next of them as it was journalled.
int DBPrintNextDocument(TFiscalPrinter& printer);

// The text of a receipt's QR code: "t=20240131T1530&s=123.40&fn=...&i=...&fp=...&n=1".
std::wstring MakeFiscalQR(DateTime moment, Currency amount, std::wstring_view fnNumber, std::wstring_view document,
                          std::wstring_view fiscalSign, int operationType);

} // namespace tovex
