// Barcodes on the tape: a number or a text that the device draws itself, and symbols that the driver draws into one
// graphic line or into graphics memory, with the text beside them when the host asks for it.
#pragma once

#include "engine/fiscal_printer.h"
#include "engine/operations/picture.h"

namespace tovex
{

// The first twelve characters of BarCode as one number.
int PrintBarCode(TFiscalPrinter& printer);
int PrintBarcodeUsingPrinter(TFiscalPrinter& printer);
// A linear symbol of BarcodeType drawn by the driver into one dot line of the printer's width.
int PrintBarcodeLine(TFiscalPrinter& printer);
// Draws a symbol of BarcodeType into graphics memory from FirstLineNumber on and prints those lines.
int PrintBarcodeGraph(TFiscalPrinter& printer);
// Only draws it; LastLineNumber then ends the lines that it fills.
int LoadBarcodeGraph(TFiscalPrinter& printer);

std::wstring Get_BarcodeTypes(const TDriverState& driver);
std::wstring Get_BarcodeAlignments(const TDriverState& driver);
struct DrawnSymbol
{
    // From the left edge of the paper to the symbol's right edge, or to the paper's when it is aligned to the right.
    Picture Dots;
    int Width = 0; // of the symbol alone, in dots
};

// Draws a symbol of zint's `symbology`, each module `scale` dots square, within `printWidth` dots as `alignment` places
// it; a linear symbol is stretched to about `height` dots. An empty text draws nothing.
DrawnSymbol Draw2DBarcode(std::wstring_view text, int symbology, int scale, int printWidth, int alignment, int height);

} // namespace tovex
