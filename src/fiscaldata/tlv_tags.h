// A fiscal document as a tree of tags.
#pragma once

#include "fiscaldata/tag_dictionary.h"

#include <vector>

namespace tovex
{

struct TTLVTag;

// One level of the tree.
using TTLVTags = std::vector<TTLVTag>;

struct TTLVTag
{
    TTagInfo Info;
    Bytes Data;
    std::size_t DataLen = 0; // as the item's header declared it: more than Data holds when the document is cut short
    TTLVTags Items;

    std::int64_t AsInteger() const { return TFormatTLV::ValueTLV2Int(Data); }
    // Exactly TagLen bytes. Raises, changing nothing, for a tag whose length is not one of 1 to 8.
    void SetAsInteger(std::int64_t value);
};

// The first tag of this level with the number, or null.
const TTLVTag* FindTag(const TTLVTags& tags, int number);

// At any depth.
bool TagExists(const TTLVTags& tags, int number);

// The tags as TLV items; an STLV is made anew from its children.
Bytes GetBinData(const TTLVTags& tags);

} // namespace tovex
