// Composes the TLV and STLV structures that go to the fiscal storage.
#pragma once

#include "fiscaldata/tlv_codec.h"

#include <list>
#include <string>

namespace tovex
{

// A tag with its value or, as an STLV, with its children. A node that is made on its own is the root of a tree.
class TTagNode
{
public:
    explicit TTagNode(int tag = 0, TTagType type = TTagType::ttSTLV) : Tag(tag), TagType(type) {}
    TTagNode(const TTagNode&) = delete;
    TTagNode& operator=(const TTagNode&) = delete;

    int Tag;
    TTagType TagType;

    // The type says which of these is the value.
    int IntValue = 0;       // ttByte, ttUint16, ttUInt32
    std::wstring StrValue;  // ttString, fitted to the tag's fixed length if it has one; ttStringNotFixed
    Bytes BinValue;         // ttByteArray; ttVLN and ttBitMask, as a little-endian integer
    DateTime DateTimeValue; // ttUnixTime
    Currency FVLNValue;     // ttFVLN
    double FVLNDValue = 0;  // ttFVLND
    int ValueLength = 0;    // in bytes, for ttVLN, ttBitMask, ttFVLN and ttFVLND

    // The child lives, and stays where it is, until its parent is cleared or destroyed.
    TTagNode& AddTag(int tag, TTagType type);
    void Clear() { FNodes.clear(); }

    // The handle by which a host names an STLV: 0 for the root, -1 for a child of another type.
    int TagID() const { return FTagID; }
    // Null when neither this node nor one below it has the handle.
    TTagNode* NodeByTagID(int tagID);

    Bytes GetValue() const;
    Bytes GetTLV() const;

private:
    int GetLastTagID() const;
    int GetFreeTagID() const;

    std::list<TTagNode> FNodes;
    const TTagNode* FParentNode = nullptr;
    int FDepth = 0;
    int FTagID = 0;
    int FLastTagID = 0;
};

} // namespace tovex
