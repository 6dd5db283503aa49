// Takes the product number and the serial number out of a GS1 marking code.
#pragma once

#include <string>
#include <string_view>

namespace tovex
{

// Ends an element of variable length.
inline constexpr wchar_t GS1GroupSeparator = L'\x1D';

struct TGS1Barcode
{
    std::wstring GTIN;
    std::wstring Serial;

    bool operator==(const TGS1Barcode&) const = default;
};

// Of the human-readable form, "(01)...(21)...". Raises when either element is missing.
TGS1Barcode DecodeGS1(std::wstring_view text);

// Of that form or of a code as it was scanned. An empty code gives two empty texts.
TGS1Barcode DecodeGS1_full(std::wstring_view code);

} // namespace tovex
