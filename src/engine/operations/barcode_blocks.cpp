#include "engine/operations/barcode_blocks.h"

#include "engine/models/printer_model.h"
#include "foundation/byte_text.h"
#include "platform/clock.h"
#include "platform/code_page.h"

#include <algorithm>

namespace tovex
{

namespace
{

// The device's alignment codes, by the host's TBarcodeAlignment.
constexpr int AlignmentCodes[] = {1, 0, 2};
constexpr int CentredCode = 1;
constexpr int DelayedPrintFlag = 0x40;

// While the device is still printing what came before, the symbol is asked for again; not for ever, so that a device
// stuck in that state keeps no cashier waiting.
constexpr int ReceiptBufferFull = 0x4B;
constexpr int PrintTries = 100;
constexpr int RetryPauseMs = 50;

bool IsStillPrinting(int result)
{
    return result == DeviceCode::PrintingPreviousCommand || result == ReceiptBufferFull;
}

int Get2DBarcodeAlignment(const TDriverState& state)
{
    const bool known = state.BarcodeAlignment >= 0 && state.BarcodeAlignment < std::ssize(AlignmentCodes);
    return known ? AlignmentCodes[state.BarcodeAlignment] : CentredCode;
}

} // namespace

int LoadBarcodeData(TFiscalPrinter& printer, int blockType, ByteView data)
{
    constexpr std::size_t BlockSize = 64;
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

int LoadAndPrint2DBarcode(TFiscalPrinter& printer)
{
    printer.Logger().Debug(L"LoadAndPrint2DBarcode");
    const TPrinterModel& model = printer.GetPrinterModel();
    if (!model.GetCap2DBarcode() && !model.GetCapFN())
    {
        printer.Logger().Debug(L"2d barcode is not supported");
        return printer.NotSupported();
    }
    if (const int result = LoadBarcodeData(printer, BlockTypes::Barcode, ToAnsi(printer.BarCode)); result != 0)
        return result;

    const int type = printer.BarcodeType | (printer.DelayedPrint ? DelayedPrintFlag : 0);
    int result = 0;
    for (int attempt = 1; attempt <= PrintTries; ++attempt)
    {
        if (attempt > 1)
            SleepFor(RetryPauseMs);
        result = printer.Send(printer.Command(Cmd::Print2DBarcode)
                                  .Byte(type)
                                  .Word(static_cast<std::int64_t>(printer.BarCode.size()))
                                  .Byte(0)
                                  .Byte(printer.BarcodeParameter1)
                                  .Byte(printer.BarcodeParameter2)
                                  .Byte(printer.BarcodeParameter3)
                                  .Byte(printer.BarcodeParameter4)
                                  .Byte(printer.BarcodeParameter5)
                                  .Byte(Get2DBarcodeAlignment(printer)));
        if (!IsStillPrinting(result))
            break;
    }
    return result;
}

} // namespace tovex
