#include "engine/operations/zint_symbol.h"

#include "foundation/driver_error.h"
#include "platform/code_page.h"

#include <zint.h>

namespace tovex
{

ZintSymbol::ZintSymbol(int symbology, std::wstring_view text) : FSymbol(ZBarcode_Create())
{
    if (FSymbol == nullptr)
        throw std::bad_alloc();
    FSymbol->symbology = symbology;
    FSymbol->input_mode = UNICODE_MODE;
    const std::string data = ToUtf8(text);
    const int status =
        ZBarcode_Encode(FSymbol, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    if (status >= ZINT_ERROR)
    {
        const std::wstring message = FromUtf8(FSymbol->errtxt);
        ZBarcode_Delete(FSymbol);
        RaiseError(DriverCode::Unknown, message);
    }
}

ZintSymbol::~ZintSymbol()
{
    ZBarcode_Delete(FSymbol);
}

int ZintSymbol::Width() const
{
    return FSymbol->width;
}

int ZintSymbol::Rows() const
{
    return FSymbol->rows;
}

bool ZintSymbol::IsSet(int row, int column) const
{
    if (row < 0 || row >= FSymbol->rows || column < 0 || column >= FSymbol->width)
        return false;
    // Eight modules a byte, the first in the least significant bit.
    return (FSymbol->encoded_data[row][column / 8] >> (column % 8)) & 1;
}

} // namespace tovex
