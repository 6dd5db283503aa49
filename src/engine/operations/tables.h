// The device's settings tables: one field at a time, addressed by TableNumber, RowNumber and FieldNumber, its value in
// ValueOfFieldInteger or ValueOfFieldString as the field's structure says.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// Makes the structure of the addressed field current, from the cache where it is known.
int ReadFieldStruct(TFiscalPrinter& printer);
int GetFieldStruct(TFiscalPrinter& printer);
// The table's name, with its row count in RowNumber and its field count in FieldNumber.
int GetTableStruct(TFiscalPrinter& printer);

int ReadTable(TFiscalPrinter& printer);
// With the structure that is current, whichever field it belongs to.
int ReadTable2(TFiscalPrinter& printer);
// Writing the system administrator's password makes it the one that commands carry from then on.
int WriteTable(TFiscalPrinter& printer);
int WriteTable2(TFiscalPrinter& printer);
int InitTable(TFiscalPrinter& printer);

// The value as the current structure encodes it. Raises -9 for a number outside the field's range.
Bytes GetFieldValue(const TFiscalPrinter& printer);

} // namespace tovex
