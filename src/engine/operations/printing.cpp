#include "engine/operations/printing.h"

#include "engine/arguments.h"
#include "engine/device_text.h"
#include "engine/models/printer_model.h"
#include "engine/operations/fonts.h"
#include "engine/operations/service.h"
#include "engine/operations/tables.h"
#include "engine/operations/waiting.h"
#include "platform/scope.h"

#include <array>

namespace tovex
{
namespace
{

constexpr std::size_t WideTextWidth = 20;
constexpr std::size_t BrunvelTextLength = 249;
// The bytes of the frame beside the text: code, password and print flags.
constexpr std::size_t TextReserve = 6;
constexpr std::size_t TitleSize = 30;

constexpr int DefaultLineWidth = 40;
constexpr int PrintTries = 5;

// Rows of the receipt text table that hold the header, in field 1.
constexpr int ReceiptTextTable = 4;
constexpr std::array HeaderRows = {4, 5, 6};

constexpr Byte ReceiptTape = 0x02;
constexpr int MaxLineCount = 255;

// A firmware build that cuts fully when asked for a partial cut, and the other way round.
bool IsBug0001(const TFiscalPrinter& printer)
{
    constexpr int BuggyBuild = 4766;
    const DateTimeFields date = printer.ECRSoftDate.Fields();
    return printer.ECRBuild == BuggyBuild && date.Day == 30 && date.Month == 1 && date.Year % 100 == 6;
}

int PrintPiece(TFiscalPrinter& printer)
{
    return RepeatWhilePrinting(PrintTries, [&] {
        printer.FontType = ReadDefaultFont(printer);
        return PrintStringWithFont(printer);
    });
}

int SendString(TFiscalPrinter& printer)
{
    CommandBuilder command = printer.Command(Cmd::PrintString).Byte(GetTapeType(printer));
    if (printer.GetPrinterModel().GetCapBrunvel())
        return printer.Send(command.Data(Slice(GetPrintString(printer), 0, BrunvelTextLength)));
    return printer.Send(command.Data(GetStringForPrinting(printer, TextReserve)));
}

int SendWideString(TFiscalPrinter& printer)
{
    CommandBuilder command = printer.Command(Cmd::PrintWideString).Byte(GetTapeType(printer));
    if (printer.GetPrinterModel().GetCapBrunvel())
        return printer.Send(command.Data(Slice(GetPrintString(printer), 0, BrunvelTextLength)));
    return printer.Send(command.Data(GetStr(printer, GetPrintString(printer), WideTextWidth, TextReserve)));
}

int PrintWrapped(TFiscalPrinter& printer)
{
    const ScopedValue text(printer.StringForPrinting);
    printer.Logger().Debug(L"PrintStringWithWrap");
    const std::size_t width = GetPrintStringWidth(printer);
    printer.Logger().Debug(L"Print width: %d", width);

    const std::wstring whole = printer.StringForPrinting;
    std::size_t start = 0;
    do
    {
        printer.StringForPrinting = whole.substr(start, width);
        if (const int result = PrintPiece(printer))
            return result;
        start += width;
    } while (start < whole.size());
    return DriverCode::Success;
}

} // namespace

int PrintString(TFiscalPrinter& printer)
{
    return printer.WrapStrings ? PrintStringWithWrap(printer) : DoPrintString(printer);
}

int DoPrintString(TFiscalPrinter& printer)
{
    return printer.Run(SendString);
}

int PrintWideString(TFiscalPrinter& printer)
{
    return printer.Run(SendWideString);
}

int GetPrintStringWidth(TFiscalPrinter& printer)
{
    if (printer.PrintStringWidth != 0)
        return printer.PrintStringWidth;

    printer.Logger().Debug(L"GetPrintStringWidth");
    int width = DefaultLineWidth;
    printer.FontType = ReadDefaultFont(printer);
    {
        const ScopedValue password(printer.Password, printer.SysAdminPassword);
        printer.Check(GetFontMetrics(printer));
    }
    // A font wider than the line would leave nothing to print in each piece.
    if (printer.CharWidth != 0 && printer.PrintWidth >= printer.CharWidth)
        width = printer.PrintWidth / printer.CharWidth;
    return printer.PrintStringWidth = width;
}

int PrintStringWithWrap(TFiscalPrinter& printer)
{
    return printer.Run(PrintWrapped);
}

int PrintDocumentTitle(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::PrintDocumentTitle)
                            .Fixed(StrToDevice(printer, printer.DocumentName), TitleSize)
                            .Word(CheckWordProp(printer.DocumentNumber, L"DocumentNumber")));
}

int PrintHeader(TFiscalPrinter& printer)
{
    const ScopedValue table(printer.TableNumber, ReceiptTextTable);
    const ScopedValue field(printer.FieldNumber, 1);
    const ScopedValue row(printer.RowNumber);
    const ScopedValue text(printer.StringForPrinting);

    std::array<std::wstring, HeaderRows.size()> lines;
    for (std::size_t index = 0; index < HeaderRows.size(); ++index)
    {
        printer.RowNumber = HeaderRows[index];
        if (const int result = ReadTable(printer))
            return result;
        lines[index] = printer.ValueOfFieldString;
    }
    for (const std::wstring& line : lines)
    {
        printer.StringForPrinting = line;
        if (const int result = PrintString(printer))
            return result;
    }
    return DriverCode::Success;
}

int FeedDocument(TFiscalPrinter& printer)
{
    if (printer.StringQuantity < 0 || printer.StringQuantity > MaxLineCount)
        return printer.InvalidParam(L"StringQuantity");
    return printer.Send(printer.Command(Cmd::FeedDocument).Byte(GetTapeType(printer)).Byte(printer.StringQuantity));
}

int CutCheck(TFiscalPrinter& printer)
{
    if (printer.FeedAfterCut && (printer.FeedLineCount < 0 || printer.FeedLineCount > MaxLineCount))
        return printer.InvalidParam(L"FeedLineCount");
    if (const int result = SessionGetEcrStatus(printer))
        return result;

    const bool cutType = printer.CutType != IsBug0001(printer);
    if (const int result = printer.Send(printer.Command(Cmd::CutCheck).Byte(cutType)); result || !printer.FeedAfterCut)
        return result;
    return printer.Send(printer.Command(Cmd::FeedDocument).Byte(ReceiptTape).Byte(printer.FeedLineCount));
}

} // namespace tovex
