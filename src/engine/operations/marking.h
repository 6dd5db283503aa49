// Goods with a marking code: the product code of the last item, and the code scanned at the till, checked by the
// fiscal storage before the sale and bound to the item.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// Tag 1162 of the last item, built from MarkingType and GTIN, SerialNumber or BarCode. For some types SerialNumber is
// cut or filled up with spaces, and stays so.
int FNSendItemCodeData(TFiscalPrinter& printer);

// The scanned code is BarCode; one of 12 characters goes with a leading zero, as the storage expects of an EAN-13.
int FNSendItemBarcode(TFiscalPrinter& printer);
// With TLVData as the requisites of the check.
int FNCheckItemBarcode(TFiscalPrinter& printer);
// With the requisites built from the quantity properties when the item is sold by weight or in part.
int FNCheckItemBarcode2(TFiscalPrinter& printer);
// Not offered by this driver.
int FNCheckItemBarcodeCrpt(TFiscalPrinter& printer);

} // namespace tovex
