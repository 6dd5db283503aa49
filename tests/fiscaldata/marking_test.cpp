/*
 * Checks how marking codes are split into product and serial number, how a request with control
 * marks is read from XML and how the results are written back as XML. Codes come either with their
 * identifiers in brackets or as one bare string, and the two forms fail with different messages.
 * Failures are compared by their exact text.
 */
#include "fiscaldata/control_marks.h"
#include "fiscaldata/gs1.h"
#include "foundation/xml.h"
#include "support/checks.h"

namespace tovex::test
{
namespace
{

TEST(MarkingCode, GivesItsProductAndSerialNumberInEitherForm)
{
    // In the bare form 01 takes 14 digits and 21 runs to a separator or the end; the last code
    // first skips 17 with its six digits. In the bracketed form a lone bracket belongs to the
    // serial, and the first 21 wins over a later one. The literal is split after \x1D because the
    // digits that follow would extend the escape.
    const std::pair<std::wstring, std::wstring> codes[] = {
        {L"(01)04601234567893(21)ABC123", L"ABC123"},
        {L"(21)A)C(01)04601234567893(21)other(91)EE06(92)", L"A)C"},
        {L"(01)04601234567893(21)ABC(", L"ABC("},
        {L"010460123456789321ABC123", L"ABC123"},
        {L"010460123456789321A(C\x1D"
         L"91EE06",
         L"A(C"},
        {L"17212121010460123456789321ABC", L"ABC"},
    };
    for (const auto& [code, serial] : codes)
        EXPECT_EQ(DecodeGS1_full(code), (TGS1Barcode{L"04601234567893", serial})) << ToUtf8(code);

    // An empty code gives an empty result instead of a failure.
    EXPECT_EQ(DecodeGS1_full(L""), TGS1Barcode());
    // DecodeGS1 is more lenient: it passes over leading text and takes a product number of any
    // length.
    EXPECT_EQ(DecodeGS1(L"noise(01)1(21)2"), (TGS1Barcode{L"1", L"2"}));
}

TEST(MarkingCode, WithoutEitherNumberIsRefused)
{
    // Without a separator, the 10 in the first code swallows all that follows. In the second, the
    // serial comes before the product number, which the bare form does not accept.
    for (const std::wstring code : {L"10LOT010460123456789321A",
                                    L"21ABC\x1D"
                                    L"0104601234567893",
                                    L"010460123456789321", L"01046", L"0"})
        EXPECT_EQ(FailureOf([&] { DecodeGS1_full(code); }), L"Can't parse GS code: " + code);

    // An identifier with nothing after it counts as missing.
    EXPECT_EQ(FailureOf([] { DecodeGS1_full(L"(01)04601234567893(21)"); }), L"Тег SerialNumber(21) не найден");
    EXPECT_EQ(FailureOf([] { DecodeGS1_full(L"(10)LOT"); }), L"Тег GTIN(01) не найден");
    EXPECT_EQ(FailureOf([] { DecodeGS1_full(L"("); }), L"Тег GTIN(01) не найден");
}

TEST(ControlMarks, AreReadWithRealGroupSeparators)
{
    // The stale item must vanish: Load replaces the list instead of adding to it.
    TControlMarks marks{{{L"stale"}}};
    // Inside the raw literal \x1d is four characters of text, which Load turns into one separator.
    // The element name does not matter, so Other is counted as a mark.
    marks.Load(LR"(<ControlMarks><Mark GUID="a" MarkingCode="21X&amp;\x1dY\x1dZ" State="2"/>
                                 <Other GUID="b" MarkingCode="" State="0"/></ControlMarks>)");
    ASSERT_EQ(marks.Items.size(), 2u);
    EXPECT_EQ(marks.Items[0].GUID, L"a");
    EXPECT_EQ(marks.Items[0].MarkingCode, L"21X&\x1DY\x1DZ");
    EXPECT_EQ(marks.Items[0].State, 2);
}

TEST(ControlMarks, ABadRequestSaysWhatIsWrong)
{
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"<Marks/>", L"Error XML ControlMarks node "},
        {L"<ControlMarks><M GUID='a' MarkingCode='1'/></ControlMarks>", L"No XML attribute State"},
        {L"<ControlMarks><M GUID='a' State='1'/></ControlMarks>", L"No XML attribute MarkingCode"},
        {L"<ControlMarks><M GUID='' MarkingCode='' State='?'/></ControlMarks>", L"Wrong Integer XML Value State: ?"},
    };
    for (const auto& [request, failure] : cases)
        EXPECT_EQ(FailureOf([&] { TControlMarks().Load(request); }), failure);
    // Broken XML surfaces as the parser's own exception type.
    EXPECT_THROW(TControlMarks().Load(L"<ControlMarks>"), EXmlError);
}

TEST(ControlMarks, TheAnswerHasARecordForEachResult)
{
    const std::wstring xml = TCheckResults{{{L"a", true, 3}, {L"b", false, 0, true, L"Код & серия"}}}.GetXML();
    EXPECT_EQ(XmlDocument::Parse(xml).Root(L"CheckResults").Children(L"Record").size(), 2u);
    // The first result leaves out its last two members, so this also checks their defaults.
    EXPECT_THAT(ToUtf8(xml), testing::HasSubstr(R"(GUID="a" SaleEnable="True" State="3" Error="False" TextError="")"));
    EXPECT_THAT(ToUtf8(xml), testing::HasSubstr(R"("False" State="0" Error="True" TextError="Код &amp; серия")"));
}

} // namespace
} // namespace tovex::test
