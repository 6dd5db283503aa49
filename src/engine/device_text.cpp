#include "engine/device_text.h"

#include "engine/amounts.h"
#include "engine/fiscal_printer.h"
#include "foundation/binary.h"
#include "foundation/device_encoding.h"
#include "foundation/device_messages.h"

namespace tovex
{
namespace
{

constexpr TDeviceModel FixedWidthFamily = 1;
constexpr std::size_t FrameRoom = 253;
constexpr std::size_t TextFieldWidth = 40;

} // namespace

Bytes StrToDevice(const TFiscalPrinter& printer, std::wstring_view text)
{
    return EncodeDeviceText(text, static_cast<DeviceCodePage>(printer.CodePage));
}

std::wstring DeviceToStr(const TFiscalPrinter& printer, ByteView data)
{
    return DecodeDeviceText(data, static_cast<DeviceCodePage>(printer.CodePage));
}

std::wstring Translate(TFiscalPrinter& printer, std::wstring_view text)
{
    printer.Logger().Debug(L"Translate %s", text);
    if (!printer.TranslationEnabled)
        return std::wstring(text);
    std::wstring translated = printer.Owned<TTranslation>().Translate(text);
    printer.Logger().Debug(L"Translated %s", translated);
    return translated;
}

Bytes GetStr(TFiscalPrinter& printer, ByteView text, std::size_t width, std::size_t rest)
{
    if (text.size() < width || GetModel(printer) == FixedWidthFamily)
        return AddFinalZeroBytes(text, width);
    return ToBytes(Slice(text, 0, FrameRoom - rest));
}

Bytes GetPrintString(const TFiscalPrinter& printer)
{
    return StrToDevice(printer, printer.StringForPrinting);
}

Bytes GetStringForPrinting(TFiscalPrinter& printer, std::size_t rest)
{
    return GetStr(printer, GetPrintString(printer), TextFieldWidth, rest);
}

} // namespace tovex
