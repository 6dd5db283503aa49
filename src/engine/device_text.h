// Texts on their way to and from the device.
#pragma once

#include "platform/bytes.h"

#include <string>

namespace tovex
{

class TFiscalPrinter;

// In the code page that the CodePage setting names.
Bytes StrToDevice(const TFiscalPrinter& printer, std::wstring_view text);
std::wstring DeviceToStr(const TFiscalPrinter& printer, ByteView data);

// A text of the device's own, in English while TranslationEnabled is on.
std::wstring Translate(TFiscalPrinter& printer, std::wstring_view text);

// A text field: filled up with zeros to its width. Most devices take a longer text too, as far as the frame has room
// beside its `rest` other bytes; the oldest family takes only the width.
Bytes GetStr(TFiscalPrinter& printer, ByteView text, std::size_t width, std::size_t rest);

// StringForPrinting: as it is, and as the usual field of 40 characters.
Bytes GetPrintString(const TFiscalPrinter& printer);
Bytes GetStringForPrinting(TFiscalPrinter& printer, std::size_t rest);

} // namespace tovex
