// Lines of text on the tape, the document title and header, paper feed and the cutter.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// Wrapped over several lines while WrapStrings is on.
int PrintString(TFiscalPrinter& printer);
int DoPrintString(TFiscalPrinter& printer);
int PrintWideString(TFiscalPrinter& printer);
// Breaks StringForPrinting into lines as wide as the device's default font allows, and prints them in that font.
int PrintStringWithWrap(TFiscalPrinter& printer);
// Characters in a line of the default font; asked once per connection. Raises when the device cannot tell.
int GetPrintStringWidth(TFiscalPrinter& printer);

int PrintDocumentTitle(TFiscalPrinter& printer);
// The three header lines that the device keeps in its receipt text table.
int PrintHeader(TFiscalPrinter& printer);

int FeedDocument(TFiscalPrinter& printer);
int CutCheck(TFiscalPrinter& printer);

} // namespace tovex
