#include "engine/operations/barcode_blocks.h"

#include "engine/arguments.h"
#include "engine/models/printer_model.h"
#include "engine/operations/barcode_render.h"
#include "engine/operations/barcodes.h"
#include "engine/operations/waiting.h"
#include "foundation/byte_text.h"
#include "platform/code_page.h"

#include <algorithm>

namespace tovex
{
namespace
{

constexpr std::size_t BlockSize = 64;
// Blocks are numbered in one byte.
constexpr std::size_t MaxBufferData = 256 * BlockSize;

constexpr Byte DelayedPrintFlag = 0x40;
// While the device is still printing what came before, the symbol is asked for again; not for ever, so that a device
// stuck in that state keeps no cashier waiting.
constexpr int PrintTries = 100;

int Get2DBarcodeAlignment(const TDriverState& driver)
{
    switch (driver.BarcodeAlignment)
    {
    case BarcodeAlignment::Left:
        return 0;
    case BarcodeAlignment::Right:
        return 2;
    default:
        return 1;
    }
}

// The host's symbol parameters, which the device reads by symbology.
void SetParameters(T2DBarcode& barcode, const TDriverState& driver)
{
    barcode.Parameter1 = static_cast<Byte>(CheckByteProp(driver.BarcodeParameter1, L"BarcodeParameter1"));
    barcode.Parameter2 = static_cast<Byte>(CheckByteProp(driver.BarcodeParameter2, L"BarcodeParameter2"));
    barcode.Parameter3 = static_cast<Byte>(CheckByteProp(driver.BarcodeParameter3, L"BarcodeParameter3"));
    barcode.Parameter4 = static_cast<Byte>(CheckByteProp(driver.BarcodeParameter4, L"BarcodeParameter4"));
    barcode.Parameter5 = static_cast<Byte>(CheckByteProp(driver.BarcodeParameter5, L"BarcodeParameter5"));
    barcode.Alignment = static_cast<Byte>(Get2DBarcodeAlignment(driver));
}

} // namespace

int IntPrint2DBarcode(TFiscalPrinter& printer, const T2DBarcode& barcode)
{
    return printer.Send(printer.Command(Cmd::Print2DBarcode, barcode.Password)
                            .Byte(barcode.BarcodeType | (printer.DelayedPrint ? DelayedPrintFlag : 0))
                            .Word(barcode.DataLength)
                            .Byte(barcode.BlockNumber)
                            .Byte(barcode.Parameter1)
                            .Byte(barcode.Parameter2)
                            .Byte(barcode.Parameter3)
                            .Byte(barcode.Parameter4)
                            .Byte(barcode.Parameter5)
                            .Byte(barcode.Alignment));
}

int LoadBarcodeData(TFiscalPrinter& printer, int blockType, ByteView data)
{
    printer.Logger().Debug(L"Load data to buffer (BlockType = %d) : %s", blockType, StrToHex(data));
    for (std::size_t offset = 0, block = 0; offset < data.size(); offset += BlockSize, ++block)
    {
        const ByteView part = data.subspan(offset, std::min(BlockSize, data.size() - offset));
        const int result =
            printer.Send(printer.Command(Cmd::LoadBlockData).Byte(blockType).Byte(static_cast<int>(block)).Data(part));
        if (result != 0)
            return result;
    }
    return 0;
}

int LoadBlockData(TFiscalPrinter& printer)
{
    const int type = CheckByteProp(printer.BlockType, L"BlockType");
    const int number = CheckByteProp(printer.BlockNumber, L"BlockNumber");
    const Bytes data = HexToStr(printer.BlockDataHex);
    if (data.size() > BlockSize)
        InvalidProp(L"BlockDataHex");
    return printer.Send(printer.Command(Cmd::LoadBlockData).Byte(type).Byte(number).Data(data));
}

int Print2DBarcode(TFiscalPrinter& printer)
{
    T2DBarcode barcode;
    barcode.Password = static_cast<std::uint32_t>(printer.Password);
    barcode.BarcodeType = static_cast<Byte>(CheckByteProp(printer.BarcodeType, L"BarcodeType"));
    barcode.DataLength = static_cast<std::uint16_t>(CheckWordProp(printer.BarcodeDataLength, L"BarcodeDataLength"));
    barcode.BlockNumber = static_cast<Byte>(CheckByteProp(printer.BarcodeStartBlockNumber, L"BarcodeStartBlockNumber"));
    SetParameters(barcode, printer);
    return IntPrint2DBarcode(printer, barcode);
}

int LoadAndPrint2DBarcode(TFiscalPrinter& printer)
{
    printer.Logger().Debug(L"LoadAndPrint2DBarcode");
    const TPrinterModel& model = printer.GetPrinterModel();
    if (!model.GetCap2DBarcode() && !model.GetCapFN())
    {
        printer.Logger().Debug(L"2d barcode is not supported");
        printer.BarcodeType = BarcodeKind::QRCode;
        printer.FirstLineNumber = printer.BarcodeFirstLine == 0 ? 1 : printer.BarcodeFirstLine;
        return PrintBarcodeGraph(printer);
    }

    const Bytes data = ToAnsi(printer.BarCode);
    if (data.size() > MaxBufferData)
        InvalidProp(L"Barcode");
    T2DBarcode barcode;
    barcode.Password = static_cast<std::uint32_t>(printer.Password);
    barcode.BarcodeType = printer.BarcodeType;
    barcode.DataLength = static_cast<std::uint16_t>(data.size());
    SetParameters(barcode, printer);
    if (const int result = LoadBarcodeData(printer, BlockTypes::Barcode, data))
        return result;

    return RepeatWhilePrinting(PrintTries, [&] { return IntPrint2DBarcode(printer, barcode); });
}

} // namespace tovex
