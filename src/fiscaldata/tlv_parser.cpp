#include "fiscaldata/tlv_parser.h"

#include "fiscaldata/tag_text.h"
#include "foundation/byte_text.h"

namespace tovex
{
namespace
{

constexpr std::size_t HeaderSize = 4;

TTLVTag ReadTag(ByteReader& reader)
{
    const int number = reader.ReadWord();
    const std::size_t length = reader.ReadWord();
    const TTagInfo* known = FindTagInfo(number);
    const TTagInfo unknown{.TagID = number, .TagType = TTagType::ttStringNotFixed, .IsFixedLength = true};
    return {.Info = known ? *known : unknown, .Data = ToBytes(reader.ReadBytes(length)), .DataLen = length};
}

// Appends, so that the tags before a failure stay where they were read.
void ParseLevel(ByteView data, int depth, TTLVTags& tags)
{
    if (data.empty())
        return;
    if (data.size() < HeaderSize)
        throw Exception(L"TLV length error");
    CheckTagDepth(depth);

    for (ByteReader reader(data, ByteReader::PastEnd::Zeros); !reader.AtEnd();)
    {
        TTLVTag& tag = tags.emplace_back(ReadTag(reader));
        if (tag.Info.TagType == TTagType::ttSTLV)
            ParseLevel(tag.Data, depth + 1, tag.Items);
    }
}

} // namespace

TTLVTags ParseTags(ByteView data)
{
    TTLVTags tags;
    ParseLevel(data, 0, tags);
    return tags;
}

std::wstring TTLVParser::ParseTLV(ByteView data)
{
    Items.clear(); // a failure leaves what was read of this document, and nothing of the one before
    ParseLevel(data, 0, Items);
    return ItemsToText(Items, {.ShowTagNumbers = ShowTagNumbers, .TaxValue = TaxValue});
}

std::wstring TTLVParser::ParseTLVAsHex(std::wstring_view hex)
{
    return ParseTLV(HexToStr(hex));
}

} // namespace tovex
