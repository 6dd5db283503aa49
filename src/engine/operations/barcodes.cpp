#include "engine/operations/barcodes.h"

#include "engine/arguments.h"
#include "engine/models/printer_model.h"
#include "engine/operations/barcode_render.h"
#include "engine/operations/buffers.h"
#include "engine/operations/fonts.h"
#include "engine/operations/graphics.h"
#include "engine/operations/printing.h"
#include "engine/operations/waiting.h"
#include "engine/operations/zint_symbol.h"
#include "foundation/log_file.h"
#include "foundation/translation.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/numbers.h"
#include "platform/scope.h"

#include <zint.h>

namespace tovex
{
namespace
{

constexpr std::size_t BarcodeNumberDigits = 12;
constexpr std::int64_t MaxBarcodeNumber = (std::int64_t(1) << 40) - 1; // five bytes
constexpr int DefaultCharWidth = 12;
// The printer draws the line before it takes the text.
constexpr int LinePrintingMs = 700;

namespace BarcodeTextPlace
{
enum : int
{
    None = 0,
    Below = 1,
    Above = 2,
    Both = 3,
};
} // namespace BarcodeTextPlace

bool TextAbove(const TFiscalPrinter& printer)
{
    return printer.PrintBarcodeText == BarcodeTextPlace::Above || printer.PrintBarcodeText == BarcodeTextPlace::Both;
}

bool TextBelow(const TFiscalPrinter& printer)
{
    return printer.PrintBarcodeText == BarcodeTextPlace::Below || printer.PrintBarcodeText == BarcodeTextPlace::Both;
}

// Asked with the system administrator's password; the text line needs the width and the font's characters.
int ReadFontMetrics(TFiscalPrinter& printer)
{
    if (printer.FontType < 1)
        printer.FontType = 1;
    const ScopedValue password(printer.Password, printer.SysAdminPassword);
    return GetFontMetrics(printer);
}

// BarCode on the receipt tape, lined up with the symbol as the alignment places it. All widths are in dots: the print
// width, the width of the graphics area, a character and the symbol.
int PrintBarcodeText(TFiscalPrinter& printer, int printWidth, int areaWidth, int charWidth, int symbolWidth)
{
    if (printer.FontType < 1)
        printer.FontType = 1;
    if (charWidth == 0)
        charWidth = DefaultCharWidth;
    const int length = static_cast<int>(printer.BarCode.size());
    int blanks = 0;
    switch (printer.BarcodeAlignment)
    {
    case BarcodeAlignment::Center:
        blanks = (printWidth / charWidth - length) / 2;
        break;
    case BarcodeAlignment::Left:
        blanks = (printWidth - areaWidth) / (2 * charWidth) + (symbolWidth / charWidth - length) / 2;
        break;
    case BarcodeAlignment::Right:
        blanks = ((printWidth - areaWidth) / 2 + areaWidth - symbolWidth) / charWidth +
                 (symbolWidth / charWidth - length) / 2;
        break;
    }
    printer.StringForPrinting = std::wstring(std::max(0, blanks), L' ') + printer.BarCode;
    printer.UseJournalRibbon = false;
    printer.UseReceiptRibbon = true;
    printer.UseSlipDocument = false;
    return PrintString(printer);
}

struct LoadedBarcode
{
    int Result = DriverCode::Success;
    int Width = 0; // dots
};

LoadedBarcode LoadBarcodeSymbol(TFiscalPrinter& printer)
{
    printer.Logger().Debug(L"LoadBarcodeGraph");
    printer.ClearResult();
    const TPrinterModel& model = printer.GetPrinterModel();
    int graphicWidth = printer.PrintWidth;
    if (model.GetCapGraphics512())
        graphicWidth = printer.PrintWidth = static_cast<std::uint16_t>(model.GetMaxLineWidth512() * 8);
    // The classic lines, and the 512 buffer of type 0, hold no more, whatever the paper's width; nor does a line of
    // the 512 buffer of type 1 hold more than its 64 bytes.
    if (!model.GetCapGraphics512() || printer.GraphBufferType == 0)
        graphicWidth = std::min(graphicWidth, ClassicLineDots);
    else
        graphicWidth = std::min(graphicWidth, MaxLineDots512);
    printer.Logger().Debug(L"GraphicWidth = %d", graphicWidth);

    const ScopedValue height(printer.LineNumber);
    const ScopedValue centre(printer.CenterImage, false);
    const DrawnSymbol symbol = Draw2DBarcode(printer.BarCode, GetZintBarcodeType(printer.BarcodeType), printer.BarWidth,
                                             graphicWidth, printer.BarcodeAlignment, printer.LineNumber);
    const Picture& picture = symbol.Dots;

    LoadedBarcode loaded{.Width = symbol.Width};
    if (model.GetCapGraphics512())
        loaded.Result = LoadBlockGraphics512(printer, picture);
    else if (model.GetCapLoadBlockGraphics())
        loaded.Result = LoadBlockGraphics(printer, picture, printer.FirstLineNumber);
    else
        loaded.Result = LoadGraphics(printer, picture, printer.FirstLineNumber);
    printer.LastLineNumber = picture.Height() + printer.FirstLineNumber - 1;
    return loaded;
}

} // namespace

int PrintBarCode(TFiscalPrinter& printer)
{
    const std::optional<std::int64_t> number =
        TryStrToInt64(std::wstring_view(printer.BarCode).substr(0, BarcodeNumberDigits));
    if (!number || *number < 0 || *number > MaxBarcodeNumber)
        InvalidProp(L"Barcode");
    return printer.Send(printer.Command(Cmd::PrintBarCode).Int(*number, CommandBuilder::AmountSize));
}

int PrintBarcodeUsingPrinter(TFiscalPrinter& printer)
{
    const int height = CheckByteProp(printer.LineNumber, L"LineNumber");
    const int barWidth = CheckByteProp(printer.BarWidth, L"BarWidth");
    const int textPosition = CheckByteProp(printer.HRIPosition, L"HRIPosition");
    const int font = CheckByteProp(printer.FontType, L"FontType");
    const int type = CheckByteProp(printer.BarcodeType, L"BarcodeType");
    if (printer.BarCode.empty())
        InvalidProp(L"Barcode");
    return printer.Send(printer.Command(Cmd::PrintBarcodeUsingPrinter)
                            .Byte(height)
                            .Byte(barWidth)
                            .Byte(textPosition)
                            .Byte(font)
                            .Byte(type)
                            .Payload(ToAnsi(printer.BarCode), L"Barcode"));
}

int PrintBarcodeLine(TFiscalPrinter& printer)
{
    printer.FontType = 1;
    if (const int result = ReadFontMetrics(printer))
        return result;
    const int printWidth = printer.PrintWidth;
    const int charWidth = printer.CharWidth;

    TBarcodeRender render;
    render.PrintWidth = printer.GetPrinterModel().GetMaxLineWidth() * 8;
    render.Text = printer.BarCode;
    render.BarWidth = printer.BarWidth;
    render.Alignment = printer.BarcodeAlignment;
    render.BarcodeType = printer.BarcodeType;
    render.CreateBarcode();

    if (TextAbove(printer))
        if (const int result = PrintBarcodeText(printer, printWidth, printWidth, charWidth, render.Width))
            return result;
    printer.LineData = render.BinData;
    if (const int result = PrintLine(printer))
        return result;
    SleepFor(LinePrintingMs);
    if (TextBelow(printer))
        return PrintBarcodeText(printer, printWidth, printWidth, charWidth, render.Width);
    return DriverCode::Success;
}

int PrintBarcodeGraph(TFiscalPrinter& printer)
{
    printer.Logger().Debug(L"PrintBarcodeGraph");
    printer.Logger().Debug(L"QR Loaded");
    if (const int result = ReadFontMetrics(printer))
        return result;
    const int printWidth = printer.PrintWidth;
    const int charWidth = printer.CharWidth;

    printer.GraphBufferType = 1;
    const LoadedBarcode loaded = LoadBarcodeSymbol(printer);
    if (loaded.Result != DriverCode::Success)
        return loaded.Result;

    if (TextAbove(printer))
    {
        if (const int result = PrintBarcodeText(printer, printWidth, ClassicLineDots, charWidth, loaded.Width))
            return result;
        if (const int result = WaitForPrinting(printer))
            return result;
    }

    const TPrinterModel& model = printer.GetPrinterModel();
    printer.FirstLineNumber += model.GetFirstDrawLine() - 1;
    printer.LastLineNumber += model.GetFirstDrawLine() - 1;
    printer.VertScale = 1;
    printer.HorizScale = 1;
    if (const int result = model.GetCapGraphics512() ? PrintGraphics512(printer) : DrawEx(printer))
        return result;

    if (TextBelow(printer))
        return PrintBarcodeText(printer, printWidth, ClassicLineDots, charWidth, loaded.Width);
    return DriverCode::Success;
}

int LoadBarcodeGraph(TFiscalPrinter& printer)
{
    return LoadBarcodeSymbol(printer).Result;
}

std::wstring Get_BarcodeTypes(const TDriverState&)
{
    return GetBarcodeTypes();
}

std::wstring Get_BarcodeAlignments(const TDriverState&)
{
    return GetBarcodeAlignments();
}

DrawnSymbol Draw2DBarcode(std::wstring_view text, int symbology, int scale, int printWidth, int alignment, int height)
{
    if (text.empty())
        return {};
    if (scale < 1)
        RaiseError(DriverCode::Unknown, GetRes(Translatable(L"Недопустимое значение ширины штрихкода")));
    const ZintSymbol symbol(symbology, ZintText(symbology, std::wstring(text)));

    const std::int64_t width = std::int64_t(symbol.Width()) * scale;
    std::int64_t symbolHeight = std::int64_t(symbol.Rows()) * scale;
    // Linear symbols and PDF417 grow by whole rows towards the height asked for.
    const bool keepsAspect = symbology == BARCODE_QRCODE || symbology == BARCODE_AZTEC;
    if (!keepsAspect && symbolHeight > 0 && height > symbolHeight)
        symbolHeight *= height / symbolHeight;

    // Taller than graphics memory could never be loaded, and would only exhaust the memory here.
    if (symbolHeight > MaxGraphicsLine + 1)
        RaiseError(DriverCode::InvalidProperty, GetRes(Translatable(L"Высота картинки превышает допустимую")));

    GlobalLogger().Debug(L"Ширина печати: %d Ширина ШК: %d", printWidth, width);
    if (width > printWidth)
        RaiseError(DriverCode::InvalidProperty, GetRes(Translatable(L"Ширина штрихкода превышает ширину печати")));

    std::int64_t left = 0, pictureWidth = width;
    if (alignment == BarcodeAlignment::Center)
    {
        left = (printWidth - width) / 2;
        pictureWidth = left + width;
    }
    else if (alignment == BarcodeAlignment::Right)
    {
        left = printWidth - width;
        pictureWidth = printWidth;
    }
    else if (alignment != BarcodeAlignment::Left)
    {
        RaiseError(DriverCode::Unknown, GetRes(Translatable(L"Неизвестный тип выравнивания")));
    }

    DrawnSymbol drawn{Picture(static_cast<int>(pictureWidth), static_cast<int>(symbolHeight)), static_cast<int>(width)};
    for (int y = 0; y < drawn.Dots.Height(); ++y)
    {
        const int row = static_cast<int>(std::int64_t(y) * symbol.Rows() / symbolHeight);
        for (int x = 0; x < width; ++x)
            drawn.Dots.SetBlack(static_cast<int>(left) + x, y, symbol.IsSet(row, x / scale));
    }
    return drawn;
}

} // namespace tovex
