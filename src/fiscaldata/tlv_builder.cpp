#include "fiscaldata/tlv_builder.h"

#include "fiscaldata/tag_dictionary.h"
#include "foundation/log_file.h"

#include <algorithm>

namespace tovex
{
namespace
{

using enum TTagType;

constexpr int NoHandle = -1;

Bytes EncodeVLN(ByteView number, int length)
{
    constexpr std::wstring_view trace = L"TTagNode.GetValue.ttVLN: %s";
    GlobalLogger().Debug(trace, number);
    Bytes value = TFormatTLV::VLN2ValueTLVLen(TFormatTLV::ValueTLV2Int(number), length);
    GlobalLogger().Debug(trace, value);
    return value;
}

Bytes EncodeString(int tag, std::wstring_view text)
{
    Bytes value = TFormatTLV::ASCII2ValueTLV(text);
    if (const TTagInfo* info = FindTagInfo(tag); info && info->IsFixedLength)
        value.resize(info->TagLen, ' ');
    return value;
}

Bytes EncodeNodes(const std::list<TTagNode>& nodes)
{
    Bytes value;
    for (const TTagNode& node : nodes)
        Append(value, node.GetTLV());
    return value;
}

} // namespace

TTagNode& TTagNode::AddTag(int tag, TTagType type)
{
    CheckTagDepth(FDepth + 1);
    TTagNode& child = FNodes.emplace_back(tag, type);
    child.FParentNode = this;
    child.FDepth = FDepth + 1;
    child.FTagID = NoHandle;
    if (type == ttSTLV)
        FLastTagID = child.FTagID = GetFreeTagID();
    return child;
}

TTagNode* TTagNode::NodeByTagID(int tagID)
{
    if (FTagID == tagID)
        return this;
    for (TTagNode& node : FNodes)
    {
        if (TTagNode* found = node.NodeByTagID(tagID))
            return found;
    }
    return nullptr;
}

Bytes TTagNode::GetValue() const
{
    switch (TagType)
    {
    case ttByte:
        return TFormatTLV::Int2ValueTLV(IntValue, 1);
    case ttUint16:
        return TFormatTLV::Int2ValueTLV(IntValue, 2);
    case ttUInt32:
        return TFormatTLV::Int2ValueTLV(IntValue, 4);
    case ttVLN:
        return EncodeVLN(BinValue, ValueLength);
    case ttFVLN:
        return TFormatTLV::FVLN2ValueTLVLen(FVLNValue, ValueLength);
    case ttBitMask:
        return TFormatTLV::Int2ValueTLV(TFormatTLV::ValueTLV2Int(BinValue), ValueLength);
    case ttUnixTime:
        return TFormatTLV::UnixTime2ValueTLV(DateTimeValue);
    case ttString:
        return EncodeString(Tag, StrValue);
    case ttSTLV:
        return EncodeNodes(FNodes);
    case ttByteArray:
        return BinValue;
    case ttStringNotFixed:
        return TFormatTLV::ASCII2ValueTLV(StrValue);
    case ttFVLND:
        return TFormatTLV::FVLND2ValueTLVLen(FVLNDValue, ValueLength);
    }
    return {}; // a host may give any number as a type
}

Bytes TTagNode::GetTLV() const
{
    return MakeTLV(Tag, GetValue());
}

int TTagNode::GetLastTagID() const
{
    int last = FLastTagID;
    for (const TTagNode& node : FNodes)
        last = std::max(last, node.GetLastTagID());
    return last;
}

int TTagNode::GetFreeTagID() const
{
    return FParentNode ? FParentNode->GetFreeTagID() : GetLastTagID() + 1;
}

} // namespace tovex
