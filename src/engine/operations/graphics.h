// The device's graphics memory: dot lines loaded one by one, in blocks or from a picture, and printed as a range. The
// classic commands keep 40 bytes a line; those of the 512 graphics keep up to 64 and print scaled.
#pragma once

#include "engine/fiscal_printer.h"
#include "engine/operations/picture.h"

namespace tovex
{

// Bytes of a classic graphics line, and the dots in it.
inline constexpr int ClassicLineBytes = 40;
inline constexpr int ClassicLineDots = ClassicLineBytes * 8;
// The widest line of the 512 graphics, whatever the model's paper.
inline constexpr int MaxLineBytes512 = 64;
inline constexpr int MaxLineDots512 = MaxLineBytes512 * 8;
// The last line of the picture area of graphics memory.
inline constexpr int MaxGraphicsLine = 1520;

int LoadLineData(TFiscalPrinter& printer);
int LoadLineDataEx(TFiscalPrinter& printer);
// LineData of any length, in as many lines from LineNumber on as it fills. LineData and LineNumber stay as they were.
int WideLoadLineData(TFiscalPrinter& printer);
int Draw(TFiscalPrinter& printer);
int DrawEx(TFiscalPrinter& printer);
int DrawScale(TFiscalPrinter& printer);
int LoadGraphics512(TFiscalPrinter& printer);
int PrintGraphics512(TFiscalPrinter& printer);

// The bitmap FileName from LineNumber on (line 1 when that is 0); FirstLineNumber and LastLineNumber then hold the
// range that it fills.
int LoadImage(TFiscalPrinter& printer);

// Row y of the picture as a classic line, the leftmost dot in bit 0; centred within the line while CenterImage is on.
Bytes GetLineData(const TFiscalPrinter& printer, const Picture& picture, int y);
// The picture's rows into classic lines from `start` on: a command a line, or as many as a command holds.
int LoadGraphics(TFiscalPrinter& printer, const Picture& picture, int start);
int LoadBlockGraphics(TFiscalPrinter& printer, const Picture& picture, int start);
// The picture's rows into 512 lines from FirstLineNumber on, no wider than the picture needs.
int LoadBlockGraphics512(TFiscalPrinter& printer, const Picture& picture);

} // namespace tovex
