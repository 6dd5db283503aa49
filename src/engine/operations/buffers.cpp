/*
 * Builds the commands that read, clear and print the device's buffers, and hands back the result
 * of sending them. A graphic line takes the longest path: the bit order of its bytes is settled
 * first, then the line is filled up to the model's width, and then it is packed behind its line
 * number. The journal functions send nothing and answer with an empty value or success.
 */
#include "engine/operations/buffers.h"

#include "engine/arguments.h"
#include "engine/models/printer_model.h"
#include "foundation/binary.h"

namespace tovex
{
namespace
{

// How the bits of a graphic byte are ordered: by SwapBytesMode, else by the model.
enum SwapBytesModes
{
    // Any number outside 0 to 2 leaves the choice to the model, through the default branch of
    // SwapsLineBytes.
    SwapAlways = 0,
    SwapNever = 1,
    SwapAsLineSwapBytes = 2,
};

// A model whose graphic line is wider than its parameter says, once the data need it.
constexpr int WideLineModel = 19;
// In bytes of eight dots each, so 576 dots.
constexpr std::size_t WideLineWidth = 72;

bool SwapsLineBytes(TFiscalPrinter& printer)
{
    switch (printer.SwapBytesMode)
    {
    case SwapAlways:
        return true;
    case SwapNever:
        return false;
    case SwapAsLineSwapBytes:
        return printer.LineSwapBytes;
    default:
        return printer.GetPrinterModel().GetSwapLineBytes();
    }
}

Bytes GraphicLine(TFiscalPrinter& printer)
{
    const Bytes data = SwapsLineBytes(printer) ? SwapBytes(printer.LineData) : printer.LineData;
    const TPrinterModel& model = printer.GetPrinterModel();
    // A negative width counts as 0, because the unsigned type would turn it into a huge one.
    std::size_t width = std::max(model.GetMaxLineWidth(), 0);
    // If the model's width were 48, a line of 60 bytes would raise it to 72, and one of 40 bytes
    // would leave it at 48.
    if (model.ModelID == WideLineModel && data.size() > width)
        width = WideLineWidth;
    // Older protocols take the line as it comes.
    return printer.ProtocolAtLeast(1, 13) ? AddFinalZeroBytes(data, width) : data;
}

int SendGraphicLine(TFiscalPrinter& printer)
{
    const Bytes line = GraphicLine(printer);
    // The payload has a fixed order: the line number, then the tape type where the model has print
    // flags for graphics, then the dots.
    CommandBuilder command = printer.Command(Cmd::PrintLine).Word(GetLineNumber(printer));
    if (printer.GetPrinterModel().GetCapPrintFlagsGraphics())
        command.Byte(GetTapeType(printer));
    return printer.Send(command.Payload(line, L"LineData"));
}

int ReadKeptReportLine(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::ReadReportBufferLine)
                            .Byte(CheckByteProp(printer.DocumentNumber, L"DocumentNumber"))
                            .Byte(CheckByteProp(printer.LineNumber, L"LineNumber")));
}

} // namespace

int PrintLine(TFiscalPrinter& printer)
{
    // The whole of SendGraphicLine runs inside Run, so the model lookup and the property checks
    // are covered by it as well as the sending.
    return printer.Run(SendGraphicLine);
}

int ReadPrintBufferLineNumber(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::ReadPrintBufferLineNumber);
}

int ReadPrintBufferLine(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::ReadPrintBufferLine).Word(GetLineNumber(printer)));
}

int ClearPrintBuffer(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::ClearPrintBuffer);
}

int PrintZReportInBuffer(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::PrintZReportInBuffer);
}

int PrintZReportFromBuffer(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::PrintZReportFromBuffer);
}

int ReadReportBufferLine(TFiscalPrinter& printer)
{
    return printer.Run(ReadKeptReportLine);
}

int ClearReportBuffer(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::ClearReportBuffer);
}

int OutputReceipt(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::OutputReceipt).Byte(printer.ReceiptOutputType));
}

int Get_JournalRowCount(TFiscalPrinter&)
{
    return 0;
}

std::wstring Get_JournalText(TFiscalPrinter&)
{
    return {};
}

int JournalClear(TFiscalPrinter& printer)
{
    return printer.ClearResult();
}

int JournalInit(TFiscalPrinter& printer)
{
    return printer.ClearResult();
}

int JournalGetRow(TFiscalPrinter&)
{
    // Leaves the stored result as it was, whereas JournalClear and JournalInit clear it.
    return DriverCode::Success;
}

} // namespace tovex
