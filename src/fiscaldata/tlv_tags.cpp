#include "fiscaldata/tlv_tags.h"

#include <algorithm>

namespace tovex
{

void TTLVTag::SetAsInteger(std::int64_t value)
{
    constexpr int maxLength = 8;
    if (Info.TagLen < 1 || Info.TagLen > maxLength)
        throw Exception(L"Invalid data length");
    Data = TFormatTLV::Int2ValueTLV(value, Info.TagLen);
}

const TTLVTag* FindTag(const TTLVTags& tags, int number)
{
    const auto found = std::ranges::find(tags, number, [](const TTLVTag& tag) { return tag.Info.TagID; });
    return found == tags.end() ? nullptr : &*found;
}

bool TagExists(const TTLVTags& tags, int number)
{
    return std::ranges::any_of(
        tags, [&](const TTLVTag& tag) { return tag.Info.TagID == number || TagExists(tag.Items, number); });
}

Bytes GetBinData(const TTLVTags& tags)
{
    Bytes data;
    for (const TTLVTag& tag : tags)
        Append(data, MakeTLV(tag.Info.TagID, tag.Info.TagType == TTagType::ttSTLV ? GetBinData(tag.Items) : tag.Data));
    return data;
}

} // namespace tovex
