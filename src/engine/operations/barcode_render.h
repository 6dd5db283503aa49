// Linear barcodes drawn by the driver as one dot line for the graphics-line command. Code 128 in one fixed code set is
// encoded from the driver's own table; the other symbologies by zint.
#pragma once

#include "platform/bytes.h"

#include <string>

namespace tovex
{

// The numbers by which hosts choose a symbology.
namespace BarcodeKind
{
enum : int
{
    Code128A = 0,
    Code128B = 1,
    Code128C = 2,
    QRCode = 3,
    Code128Auto = 4,
    Code39 = 5,
    Code93 = 6,
    ITF14 = 7,
    UPCA = 8,
    UPCE = 9,
    PDF417 = 10,
    Aztec = 11,
    Interleaved2of5 = 12,
};
} // namespace BarcodeKind

namespace BarcodeAlignment
{
enum : int
{
    Center = 0,
    Left = 1,
    Right = 2,
};
} // namespace BarcodeAlignment

// "Code128A", or "Неизвестный штрихкод" for a number that names none of the first ten.
std::wstring GetBarcodeName(int type);
// The names of types 0 to 9, a line each.
std::wstring GetBarcodeTypes();
std::wstring GetBarcodeAlignments();

// zint's number for a symbology; raises result -9 naming BarcodeType for one that zint does not draw for the driver.
int GetZintBarcodeType(int type);
// An ITF-14 text with its check digit loses it, since zint appends its own.
std::wstring ZintText(int symbology, std::wstring text);

class TBarcodeRender
{
public:
    // Fills Width and BinData from the inputs. Raises result -9 for a two-dimensional or unknown type and for a barcode
    // wider than PrintWidth, and -8 for a bar width below 1, an unknown alignment, or a character that the symbology
    // lacks.
    void CreateBarcode();

    std::wstring Text;
    int BarcodeType = BarcodeKind::Code128A;
    int BarWidth = 2;   // dots per module
    int PrintWidth = 0; // dots
    int Alignment = BarcodeAlignment::Center;

    // The barcode's dots, widened but not yet aligned.
    int Width = 0;
    // The aligned line, eight dots a byte, the first in the most significant bit; a set bit prints black.
    Bytes BinData;
};

} // namespace tovex
