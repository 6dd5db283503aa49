// The device's fonts: their sizes, the default one, text printed in a chosen one, user fonts loaded character by
// character, and files written to the device's memory card.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// PrintWidth, CharWidth, CharHeight and FontCount of FontType. Devices before protocol 1.5 cannot tell them, and the
// driver knows them by the device's family and a setting of table 1.
int GetFontMetrics(TFiscalPrinter& printer);
// The font in which the device prints when told nothing; asked once per connection. 1 when the device cannot tell.
int ReadDefaultFont(TFiscalPrinter& printer);
int PrintStringWithFont(TFiscalPrinter& printer);

// One character of a user font: SymbolCode, its size in dots and its image in BlockData, a row of bytes a line.
int LoadFontSymbol(TFiscalPrinter& printer);
// Every character of the font file FileName.
int LoadFont(TFiscalPrinter& printer);
// The checksum of the loaded fonts, into FontHashHex.
int ReadFontHash(TFiscalPrinter& printer);

// Block BlockNumber of a file of FileType, from BlockData.
int LoadBlockOnSDCard(TFiscalPrinter& printer);
// The file FileName, block by block.
int LoadFileOnSDCard(TFiscalPrinter& printer);

} // namespace tovex
