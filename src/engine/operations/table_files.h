// Carrying the device's settings tables to a file and back, a field at a time.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

struct TPrinterTable;

// Every field of every table into FileName, in the CSV table format. The file is not touched unless all was read.
int ExportTables(TFiscalPrinter& printer);
// Writes each field of FileName whose value differs from the device's. A device that refuses a field is logged and the
// next field follows; a lost link ends the import with its result.
int ImportTables(TFiscalPrinter& printer);

int DoExportTables(TFiscalPrinter& printer);
int DoImportTables(TFiscalPrinter& printer);
int WriteFields(TFiscalPrinter& printer, const TPrinterTable& table);

} // namespace tovex
