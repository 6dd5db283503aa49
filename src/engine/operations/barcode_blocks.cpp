#include "engine/operations/barcode_blocks.h"

#include "foundation/byte_text.h"

#include <algorithm>

namespace tovex
{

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

} // namespace tovex
