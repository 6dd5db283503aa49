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

TTLVTags ParseLevel(ByteView data, int depth)
{
    if (data.empty())
        return {};
    if (data.size() < HeaderSize)
        throw Exception(L"TLV length error");
    CheckTagDepth(depth);

    TTLVTags tags;
    for (ByteReader reader(data, ByteReader::PastEnd::Zeros); !reader.AtEnd();)
    {
        TTLVTag& tag = tags.emplace_back(ReadTag(reader));
        if (tag.Info.TagType == TTagType::ttSTLV)
            tag.Items = ParseLevel(tag.Data, depth + 1);
    }
    return tags;
}

} // namespace

TTLVTags ParseTags(ByteView data)
{
    return ParseLevel(data, 0);
}

std::wstring TTLVParser::ParseTLV(ByteView data)
{
    Items.clear(); // a failure must not leave the previous document behind
    Items = ParseTags(data);
    return ItemsToText(Items, {.ShowTagNumbers = ShowTagNumbers, .TaxValue = TaxValue});
}

std::wstring TTLVParser::ParseTLVAsHex(std::wstring_view hex)
{
    return ParseTLV(HexToStr(hex));
}

} // namespace tovex
