/*
 * Builds trees of tags and checks the bytes they encode to. A node takes its value from the field
 * that belongs to its type, and a structure joins the encodings of its children behind their total
 * length. Encoding happens when GetTLV or GetValue is called, so nodes can be filled in any order
 * before that. Structures also receive numeric handles by which the root finds them again.
 */
#include "fiscaldata/tlv_builder.h"
#include "foundation/driver_error.h"
#include "support/checks.h"
#include "support/foundation/captured_log.h"
#include "support/simulator/octets.h"

namespace tovex::test
{
namespace
{

using namespace sim::literals;
using enum TTagType;

TEST(TlvBuilder, EncodesEachTypeFromItsOwnField)
{
    // Integers are cut to the width of their type: -2 gives FE, FE FF or FE FF FF FF. 12.5 becomes
    // one decimal place and 125 (7D), padded to the length of 3. A structure without children and
    // an unknown type both give no bytes.
    const std::pair<TTagType, Bytes> cases[] = {
        {ttByte, "FE"_hex},       {ttUint16, "FE FF"_hex},         {ttUInt32, "FE FF FF FF"_hex},
        {ttVLN, "10 27 00"_hex},  {ttBitMask, "10 27 00"_hex},     {ttByteArray, "10 27"_hex},
        {ttFVLN, "01 7D 00"_hex}, {ttFVLND, "03 01 00"_hex},       {ttUnixTime, "00 66 EE 5F"_hex},
        {ttString, "80 42"_hex},  {ttStringNotFixed, "80 42"_hex}, {ttSTLV, {}},
        {TTagType{99}, {}},
    };
    // One node serves all types with its fields filled at once, so reading the wrong field would
    // show.
    TTagNode node(1030);
    node.IntValue = -2;
    node.BinValue = "10 27"_hex; // shorter than the length: still the same amount
    node.ValueLength = 3;
    node.FVLNValue = 12.5_rub;
    node.FVLNDValue = 0.001;
    node.DateTimeValue = EncodeDate(2021, 1, 1);
    node.StrValue = L"АB";
    for (const auto& [type, value] : cases)
    {
        node.TagType = type;
        EXPECT_EQ(node.GetValue(), value) << static_cast<int>(type);
    }

    node.TagType = ttBitMask;
    // A bit mask is an integer of at most 8 bytes.
    node.ValueLength = 9;
    EXPECT_EQ(FailureOf([&] { node.GetTLV(); }), L"to large data");
}

TEST(TlvBuilder, TracesTheBytesOfAnAmountBeforeAndAfterEncoding)
{
    const CapturedLog log;
    TTagNode amount(1043, ttVLN);
    amount.BinValue = "10 27"_hex;
    amount.ValueLength = 6;
    EXPECT_EQ(amount.GetTLV(), "13 04 06 00 10 27 00 00 00 00"_hex);
    // The same amount is logged twice, first as given and then padded to six bytes.
    EXPECT_THAT(log.Lines(), testing::ElementsAre(L"[DEBUG] TTagNode.GetValue.ttVLN: 10 27",
                                                  L"[DEBUG] TTagNode.GetValue.ttVLN: 10 27 00 00 00 00"));
}

TEST(TlvBuilder, FitsAStringToItsTagsFixedLength)
{
    TTagNode country(1230, ttString);
    // Tag 1230 is fixed at three bytes: 64 gets a space and 6431 loses its last digit. The
    // not-fixed type writes the text whole.
    country.StrValue = L"64";
    EXPECT_EQ(country.GetTLV(), "CE 04 03 00 36 34 20"_hex);
    country.StrValue = L"6431";
    EXPECT_EQ(country.GetTLV(), "CE 04 03 00 36 34 33"_hex);
    country.TagType = ttStringNotFixed;
    EXPECT_EQ(country.GetTLV(), "CE 04 04 00 36 34 33 31"_hex);
}

TEST(TlvBuilder, WritesChildrenInOrderUnderTheirSummedLength)
{
    TTagNode item(1059);
    // This reference is used after more children are added, so adding must not move existing
    // nodes.
    TTagNode& supplier = item.AddTag(1224, ttSTLV);
    item.AddTag(1162, ttByteArray).BinValue = "44 4D"_hex;
    item.AddTag(1212, ttByte).IntValue = 1;
    supplier.AddTag(1225, ttString).StrValue = L"AB";
    // The length 15 is 21 bytes: 10 for the nested structure, 6 for the item code and 5 for the
    // byte, each with its 4-byte header.
    EXPECT_EQ(item.GetTLV(), "23 04 15 00 | C8 04 06 00 C9 04 02 00 41 42 | 8A 04 02 00 44 4D | BC 04 01 00 01"_hex);
}

TEST(TlvBuilder, GivesEachStructureAHandleOfItsOwn)
{
    // Handles come from one counter for the whole tree, whatever the depth. The root is 0, and a
    // plain tag gets -1 and uses up no number.
    TTagNode root;
    TTagNode& first = root.AddTag(1223, ttSTLV);
    EXPECT_EQ(first.TagID(), 1);
    EXPECT_EQ(root.AddTag(1212, ttByte).TagID(), -1);
    EXPECT_EQ(root.AddTag(1224, ttSTLV).TagID(), 2);
    TTagNode& inner = first.AddTag(1260, ttSTLV);
    EXPECT_EQ(inner.TagID(), 3);
    EXPECT_EQ(root.AddTag(1291, ttSTLV).TagID(), 4);

    EXPECT_EQ(root.NodeByTagID(0), &root);
    EXPECT_EQ(root.NodeByTagID(3), &inner);
    EXPECT_EQ(root.NodeByTagID(5), nullptr);

    root.Clear();
    EXPECT_EQ(root.NodeByTagID(1), nullptr);
    // Clear does not restart the counter, so a handle from before can never lead to a new
    // structure.
    EXPECT_EQ(root.AddTag(1223, ttSTLV).TagID(), 5);
}

TEST(TlvBuilder, RefusesAStructureThatIsTooLongOrTooDeep)
{
    TTagNode root(1059);
    // Each child fits the 16-bit length field, but their sum does not.
    root.AddTag(1162, ttByteArray).BinValue.resize(40'000);
    root.AddTag(1162, ttByteArray).BinValue.resize(40'000);
    EXPECT_THROW(root.GetTLV(), EDriverError);

    TTagNode* innermost = &root;
    for (int depth = 0; depth < MaxTagDepth; ++depth)
        innermost = &innermost->AddTag(1059, ttSTLV);
    // The depth is checked when the tag is added, before anything is encoded.
    EXPECT_EQ(FailureOf([&] { innermost->AddTag(1059, ttSTLV); }), L"TLV nesting is too deep");
}

} // namespace
} // namespace tovex::test
