// The device's data buffer, which takes long data in numbered blocks: two-dimensional barcodes, which the device then
// prints from it, and the tags and marking codes too long for a command of their own.
#pragma once

#include "engine/fiscal_printer.h"
#include "foundation/device_records.h"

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

// Sets bit 6 of the symbology while DelayedPrint is on.
int IntPrint2DBarcode(TFiscalPrinter& printer, const T2DBarcode& barcode);

// One block of BlockDataHex.
int LoadBlockData(TFiscalPrinter& printer);
// A symbol of the data loaded before, from BarcodeStartBlockNumber on.
int Print2DBarcode(TFiscalPrinter& printer);
// BarCode loaded and printed as a symbol by the device, or drawn by the driver as a QR code where the device cannot.
int LoadAndPrint2DBarcode(TFiscalPrinter& printer);

} // namespace tovex
