// The answers that bring raw data: dumps, buffered lines and blocks, port and modem values.
#include "engine/decoders/answer.h"
#include "engine/decoders/line_filters.h"
#include "engine/fiscal_printer.h"
#include "foundation/byte_text.h"

namespace tovex
{
namespace
{

// Copies raw answers of the device into the driver state: dump blocks, buffered print and report
// lines, port and modem values, and storage blocks. A function reads its fields in the order they
// arrive, so swapping two reads would put the wrong bytes into both values. The table ties each
// command to its function. DecodeAnswer finds the entry through BufferDecoders and may run it
// twice on the same data, so a function has to overwrite state and not add to it.
void DecodeDumpSize(TFiscalPrinter& printer, Answer& answer)
{
    printer.DataBlockNumber = answer.ReadWord();
}

void DecodeDumpBlock(TFiscalPrinter& printer, Answer& answer)
{
    constexpr int LargeBlockDevice = 0x86;
    printer.DeviceCode = answer.ReadByte();
    printer.DataBlockNumber = answer.ReadWord();
    // The device code read two lines above sets the block length: 0x86 gives 248 bytes, another
    // code gives 32. It therefore has to be read before the data.
    printer.DataBlock = ToBytes(answer.ReadBytes(printer.DeviceCode == LargeBlockDevice ? 248 : 32));
    printer.BlockDataHex = StrToHex(printer.DataBlock);
}

void DecodeModemParameter(TFiscalPrinter& printer, Answer& answer)
{
    printer.OperatorNumber = answer.ReadByte();
    printer.ParameterValue = answer.ReadPlainText();
}

void DecodePortByte(TFiscalPrinter& printer, Answer& answer)
{
    printer.ReadByte = answer.ReadByte();
}

void DecodePrintBufferSize(TFiscalPrinter& printer, Answer& answer)
{
    printer.PrintBufferLineNumber = answer.ReadWord();
    printer.LineNumber = answer.ReadWord();
}

void DecodePrintBufferLine(TFiscalPrinter& printer, Answer& answer)
{
    printer.StringForPrinting = FilterString(answer.ReadRest(), printer.PrintBufferFormat);
}

void DecodeReportBufferLine(TFiscalPrinter& printer, Answer& answer)
{
    // The table lets this answer be empty, so the operator byte is taken only if it is there.
    // Without it OperatorNumber keeps its earlier value.
    if (!answer.AtEnd())
        printer.OperatorNumber = answer.ReadByte();
    printer.StringForPrinting = FilterReportString(answer.ReadRest(), printer.PrintBufferFormat);
}

void DecodeReceiptLine(TFiscalPrinter& printer, Answer& answer)
{
    printer.OperatorNumber = answer.ReadByte();
    printer.LineData = ToBytes(answer.ReadRest());
}

void DecodeMac(TFiscalPrinter& printer, Answer& answer)
{
    printer.OperatorNumber = answer.ReadByte();
    printer.KPKNumber = answer.ReadLong();
}

void DecodeStorageBufferSize(TFiscalPrinter& printer, Answer& answer)
{
    printer.DataLength = answer.ReadWord();
    printer.DataBlockSize = answer.ReadByte();
}

void DecodeStorageBlock(TFiscalPrinter& printer, Answer& answer)
{
    printer.DataBlock = ToBytes(answer.ReadRest());
}

void DecodeStorageBlockSize(TFiscalPrinter& printer, Answer& answer)
{
    printer.DataBlockSize = answer.ReadByte();
}

// The number is the length an answer must have. It counts fixed fields, such as 1 + 4 for
// DecodeMac, while 0 leaves the length open.
constexpr Decoder Decoders[] = {
    {Cmd::DampRequest, {2, DecodeDumpSize}},
    {Cmd::GetData, {4, DecodeDumpBlock}},
    {Cmd::ReadModemParameter, {1, DecodeModemParameter}},
    {Cmd::ControlPort, {1, DecodePortByte}},
    {Cmd::ReadPrintBufferLineNumber, {4, DecodePrintBufferSize}},
    {Cmd::ReadPrintBufferLine, {0, DecodePrintBufferLine}},
    {Cmd::ReadReportBufferLine, {0, DecodeReportBufferLine}},
    {Cmd::ReadLastReceiptLine, {1, DecodeReceiptLine}},
    {Cmd::ReadLastReceiptMac, {5, DecodeMac}},
    {Cmd::UlmakCreateMac, {5, DecodeMac}},
    {Cmd::FNGetBufferData, {3, DecodeStorageBufferSize}},
    {Cmd::FNReadBufferDataBlock, {0, DecodeStorageBlock}},
    {Cmd::FNStartWriteBufferData, {1, DecodeStorageBlockSize}},
};

} // namespace

std::span<const Decoder> BufferDecoders()
{
    return Decoders;
}

} // namespace tovex
