// The device's memory of what it printed: the print buffer of lines and the report buffer of documents, the daily
// reports kept for later, a graphic line, the receipt's exit, and the journal that this driver does not keep.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// LineData as the dot line LineNumber.
int PrintLine(TFiscalPrinter& printer);

int ReadPrintBufferLineNumber(TFiscalPrinter& printer);
// Into StringForPrinting, in the form that PrintBufferFormat chooses.
int ReadPrintBufferLine(TFiscalPrinter& printer);
int ClearPrintBuffer(TFiscalPrinter& printer);

// The daily report with clearing, kept in the device until it is printed.
int PrintZReportInBuffer(TFiscalPrinter& printer);
int PrintZReportFromBuffer(TFiscalPrinter& printer);

int ReadReportBufferLine(TFiscalPrinter& printer);
int ClearReportBuffer(TFiscalPrinter& printer);

int OutputReceipt(TFiscalPrinter& printer);

// The journal is the device's: the driver keeps none.
int Get_JournalRowCount(TFiscalPrinter& printer);
std::wstring Get_JournalText(TFiscalPrinter& printer);
int JournalClear(TFiscalPrinter& printer);
int JournalInit(TFiscalPrinter& printer);
int JournalGetRow(TFiscalPrinter& printer);

} // namespace tovex
