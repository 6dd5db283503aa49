// The device's fonts: their sizes, the default one, and text printed in a chosen one.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// PrintWidth, CharWidth, CharHeight and FontCount of FontType.
int GetFontMetrics(TFiscalPrinter& printer);
// The font in which the device prints when told nothing; asked once per connection. 1 when the device cannot tell.
int ReadDefaultFont(TFiscalPrinter& printer);
int PrintStringWithFont(TFiscalPrinter& printer);

} // namespace tovex
