// Fiscal documents as people read them: a line for each tag.
#pragma once

#include "fiscaldata/tlv_tags.h"

namespace tovex
{

struct TagTextStyle
{
    bool ShowTagNumbers = false;
    std::wstring_view TaxValue = DefaultTaxValue;
    std::size_t IndentPerLevel = 1;
};

// Every line ends with CR LF, and children stand indented under their STLV. Raises for a malformed FVLN value.
std::wstring ItemsToText(const TTLVTags& tags, const TagTextStyle& style);

std::wstring TLVDocTypeToStr(int documentType);

} // namespace tovex
