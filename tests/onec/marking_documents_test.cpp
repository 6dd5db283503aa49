/*
 * Checks the XML documents of a marking check without a device: ParseRequestKM reads 1C's request
 * into a record, and two writers build the answers. The tests cover which values may be missing,
 * the order in which missing ones are reported, and how odd values are written.
 */
#include "onec/packages/marking_documents.h"

#include "support/checks.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using testing::AllOf;
using testing::Eq;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::Optional;

TEST(MarkingDocuments, ARequestTellsWhichOfItsOptionalValuesItHas)
{
    // MB0x in Base64 is 0x30, 0x1D, 0x31. The control byte in the middle has to survive decoding.
    const Bytes code{'0', 0x1D, '1'};

    EXPECT_THAT(ParseRequestKM(LR"(<RequestKM GUID="g" WaitForResult="True" MarkingCode="MB0x" PlannedStatus="2"
        Quantity="0.5"><FractionalQuantity Numerator="1" Denominator="3"/></RequestKM>)"),
                FieldsAre(L"g", true, code, 2, 0.5, Eq(std::nullopt), Optional(FieldsAre(1, 3)), false));
    // A measure of "0" is a value and stays apart from a missing one. A missing GUID or flag
    // becomes empty text or false instead.
    EXPECT_THAT(ParseRequestKM(
                    LR"(<RequestKM MarkingCode="MB0x" PlannedStatus="1" MeasureOfQuantity="0" NotSendToServer="1"/>)"),
                FieldsAre(L"", false, code, 1, Eq(std::nullopt), 0, Eq(std::nullopt), true));
}

TEST(MarkingDocuments, ARequestNeedsItsRootItsCodeAndItsStatus)
{
    EXPECT_EQ(FailureOf([] { ParseRequestKM(L"<RequestKMResult/>"); }), L"Wrong XML RequestKM Table");
    EXPECT_EQ(FailureOf([] { ParseRequestKM(L"<RequestKM PlannedStatus='1'/>"); }), L"No XML attribute MarkingCode");
    // An empty code counts as present, so the next missing attribute is the one named.
    EXPECT_EQ(FailureOf([] { ParseRequestKM(L"<RequestKM MarkingCode=''/>"); }), L"No XML attribute PlannedStatus");
}

TEST(MarkingDocuments, ResultsKeepTheirAttributesInOrderAndNeverShowANegativeCode)
{
    EXPECT_THAT(ToUtf8(RequestKMResultToXML(true, false)),
                AllOf(testing::StartsWith(R"(<?xml version="1.0" encoding="UTF-8"?>)"),
                      HasSubstr(R"(<RequestKMResult Checking="true" CheckingResult="false")")));
    EXPECT_THAT(
        ToUtf8(ProcessingKMResultToXML(L"a&b", true, 15, 0, 2)),
        HasSubstr(R"(<ProcessingKMResult GUID="a&amp;b" Result="true" ResultCode="15" StatusInfo="0" HandleCode="2")"));
    // A result code of -1 is written as 0, and a missing status drops its attribute altogether.
    EXPECT_THAT(ToUtf8(ProcessingKMResultToXML(L"g", false, -1, std::nullopt, 2)),
                HasSubstr(R"(GUID="g" Result="false" ResultCode="0" HandleCode="2")"));
}

} // namespace
} // namespace tovex::test
