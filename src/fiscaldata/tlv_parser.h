// Reads the TLV bytes of a fiscal document, as the fiscal storage gives them.
#pragma once

#include "fiscaldata/tlv_tags.h"

namespace tovex
{

// A value that is cut short is kept as far as it goes, and a tag that the dictionary lacks is never opened. Raises for
// a document or STLV of one to three bytes, and for one nested deeper than MaxTagDepth.
TTLVTags ParseTags(ByteView data);

// Parses a document and prints it.
struct TTLVParser
{
    bool ShowTagNumbers = false;
    std::wstring TaxValue{DefaultTaxValue};
    TTLVTags Items; // the top level of the last document; of one that failed, the tags read before the failure

    std::wstring ParseTLV(ByteView data);
    std::wstring ParseTLVAsHex(std::wstring_view hex);
};

} // namespace tovex
