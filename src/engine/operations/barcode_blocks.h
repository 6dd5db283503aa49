// The device's data buffer, which takes long data in numbered blocks: two-dimensional barcodes, and the tags and
// marking codes too long for a command of their own.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// The block types of command DDh.
namespace BlockTypes
{
enum : int
{
    Barcode = 0,
    FiscalData = 1, // taken by the fiscal storage with FF64h
};
} // namespace BlockTypes

// Sends the data in 64-byte blocks numbered from 0, and stops at the first that the device refuses. Empty data send
// nothing.
int LoadBarcodeData(TFiscalPrinter& printer, int blockType, ByteView data);

// Loads BarCode and has the device print it as the symbol that BarcodeType and BarcodeParameter1 to 5 describe.
// A model that draws no such symbol itself answers -12.
int LoadAndPrint2DBarcode(TFiscalPrinter& printer);

} // namespace tovex
