// Every FFD tag that the driver knows: one constant table for the whole process.
#pragma once

#include "fiscaldata/tlv_codec.h"

#include <span>
#include <string>
#include <string_view>

namespace tovex
{

inline constexpr std::wstring_view DefaultTaxValue = L"20";

struct TTagInfo
{
    int TagID = 0;
    TTagType TagType = TTagType::ttByte;
    int TagLen = 0; // exact when IsFixedLength, else the largest; 0 where the format gives none
    bool IsFixedLength = false;
    std::wstring_view ShortText;
    std::wstring_view FullText;
    bool EndsInTaxRate = false;

    // In the current language. The main VAT rate depends on a document's date, so it is the caller's to give.
    std::wstring Description(std::wstring_view taxValue = DefaultTaxValue) const;
    std::wstring ShortDescription(std::wstring_view taxValue = DefaultTaxValue) const;
};

// In ascending order of tag numbers.
std::span<const TTagInfo> TagDictionary();

// Null for an unknown tag.
const TTagInfo* FindTagInfo(int tag);

} // namespace tovex
