// One symbol encoded by the zint library, read module by module.
#pragma once

#include <memory>
#include <string_view>

struct zint_symbol;

namespace tovex
{

class ZintSymbol
{
public:
    // `symbology` is one of zint's BARCODE_ numbers; the text goes in as UTF-8. An encoding error raises result -8 with
    // zint's own text; warnings pass.
    ZintSymbol(int symbology, std::wstring_view text);
    ~ZintSymbol();
    ZintSymbol(const ZintSymbol&) = delete;
    ZintSymbol& operator=(const ZintSymbol&) = delete;

    // In modules.
    int Width() const;
    int Rows() const;
    // Modules outside the symbol are not set.
    bool IsSet(int row, int column) const;

private:
    zint_symbol* FSymbol;
};

} // namespace tovex
