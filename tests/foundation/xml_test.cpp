#include "foundation/xml_attributes.h"

#include "platform/files.h"
#include "support/checks.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using testing::HasSubstr;

TEST(Xml, IsWrittenIndentedInOrderAndEscaped)
{
    const XmlDocument document(L"Чек");
    document.Root().AddChild(L"Item").SetAttribute(L"B", 0).SetAttribute(L"A", L"\"<&\x1D\n").SetAttribute(L"B", -5);
    document.Root().AddChild(L"Note").SetText(L"a < b");

    EXPECT_EQ(document.Text(), L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                               L"<Чек>\r\n"
                               L"  <Item B=\"-5\" A=\"&quot;&lt;&amp;&#10;\" />\r\n"
                               L"  <Note>a &lt; b</Note>\r\n"
                               L"</Чек>\r\n");
}

TEST(Xml, IsWalkedByExactNamesAndAMissingElementReadsAsEmpty)
{
    const auto document = XmlDocument::Parse(L"\uFEFF<?xml version='1.0' encoding='windows-1251'?>\r\n<!-- note -->"
                                             L"<R>text<A n='я&amp;'/><a/><A>x<![CDATA[<y>]]></A></R>\r\n");
    const XmlElement root = document.Root(L"R");
    EXPECT_EQ(root.Children().size(), 3U);
    ASSERT_EQ(root.Children(L"A").size(), 2U);
    EXPECT_EQ(root.Child(L"A").Attribute(L"n"), L"я&");
    EXPECT_EQ(root.Children(L"A")[1].Text(), L"x<y>");

    EXPECT_FALSE(document.Root(L"r"));
    EXPECT_EQ(root.Child(L"B").Child(L"C").Attribute(L"n"), std::nullopt);
}

TEST(Xml, MalformedTextIsRefused)
{
    for (const wchar_t* text : {L"", L"text", L"<a>", L"<a></b>", L"<a/><b/>", L"<a/>x", L"x<a/>", L"<a p='1' p='2'/>",
                                L"<a><b p='1' p='2'/></a>"})
        EXPECT_THROW(XmlDocument::Parse(text), EXmlError) << text;
    EXPECT_THAT(FailureOf([] { XmlDocument::Parse(L"<a>\n\n<b c></a>"); }), HasSubstr(L"line 3"));
}

TEST(Xml, ReadsThePredefinedEntitiesAndCharacterReferences)
{
    const auto document = XmlDocument::Parse(L"<a n='&lt;&#x41;&#1071;&apos;&#10;x'>&amp;nosuch;&quot;&gt;&#128512;"
                                             L"<![CDATA[&lol;]]>&#xd;</a>");
    EXPECT_EQ(document.Root().Attribute(L"n"), L"<AЯ'\nx");
    EXPECT_EQ(document.Root().Text(), L"&nosuch;\">😀&lol;\r");
}

TEST(Xml, RefusesADocumentTypeAndAnyEntityButThePredefinedOnes)
{
    const std::pair<const wchar_t*, const wchar_t*> texts[] = {
        {L"<a>&nosuch;</a>", L"Undeclared entity &nosuch;"},
        {L"<a n='x&nosuch;'/>", L"Undeclared entity &nosuch;"},
        {L"<a>\n<b>\r\n\r\n&AMP;</b></a>", L"Undeclared entity &AMP; (line 4)"},
        {L"<a>AT&T</a>", L"Unescaped &"},
        {L"<a n='a & b'/>", L"Unescaped &"},
        {L"<a>&#0;</a>", L"Invalid character reference &#0;"},
        {L"<a>&#xD800;</a>", L"Invalid character reference &#xD800;"},
        {L"<a>&#x;</a>", L"Invalid character reference &#x;"},
        {L"<a>&#12a;</a>", L"Invalid character reference &#12a;"},
        {L"<!DOCTYPE a><a/>", L"Document type declaration"},
        {L"<!DOCTYPE a [<!ENTITY lol 'lol'>]><a>&lol;</a>", L"Document type declaration"},
        {L"<?xml version='1.0'?>\n<!DOCTYPE a [<!ENTITY e SYSTEM 'file:///c:/windows/win.ini'>]><a n='&e;'/>",
         L"Document type declaration"},
        {L"<a/><!DOCTYPE a>", L"Document type declaration"},
        {L"<a><!DOCTYPE a></a>", L""},
        {L"<!ENTITY lol 'lol'><a/>", L""},
    };
    for (const auto& [text, reason] : texts)
    {
        const std::wstring failure = FailureOf([&] { XmlDocument::Parse(text); });
        EXPECT_THAT(failure, testing::StartsWith(L"XML parse error: ")) << text;
        EXPECT_THAT(failure, HasSubstr(reason)) << text;
    }
}

TEST(Xml, AFileKeepsEveryCharacterInEitherEncoding)
{
    const std::wstring path = ScratchPath(L"a.xml");
    const XmlDocument document(L"R");
    document.Root().SetText(L"Яé😀");
    for (const Encoding encoding : {Encoding::Utf8, Encoding::Windows1251})
    {
        document.Save(path, encoding);
        EXPECT_EQ(XmlDocument::Load(path).Root().Text(), L"Яé😀");
    }
    EXPECT_THAT(ReadTextFile(path, Encoding::Windows1251), HasSubstr(L"\"windows-1251\"?>\r\n<R>Я&#233;&#128512;</R>"));
}

class XmlAttributes : public testing::Test
{
protected:
    const XmlDocument Document = XmlDocument::Parse(
        L"<A Empty='' Two='2' No='fAlse' Zero='0' Point='12.50' Comma='12,50' When='2024-03-01T10:15:30'/>");
    const XmlElement Element = Document.Root();
};

TEST_F(XmlAttributes, AreReadAsTheirTypes)
{
    EXPECT_EQ(LoadInteger(Element, L"Two"), 2);
    EXPECT_EQ(LoadDouble(Element, L"Point"), 12.5);
    EXPECT_EQ(LoadDecimal(Element, L"Point"), 12.5_rub);
    EXPECT_EQ(LoadDateTime(Element, L"When"), EncodeDateTime({2024, 3, 1, 10, 15, 30}));
    EXPECT_TRUE(LoadBool(Element, L"Two"));
    for (const wchar_t* name : {L"Empty", L"No", L"Zero", L"Missing"})
        EXPECT_FALSE(LoadBool(Element, name)) << name;
}

TEST_F(XmlAttributes, AnEmptyOneIsNotMissing)
{
    EXPECT_EQ(LoadString(Element, L"Empty", Attr::Required), L"");
    EXPECT_EQ(LoadIntegerDef(Element, L"Empty", 5, Attr::Required), 5);
    EXPECT_EQ(FailureOf([&] { LoadInteger(Element, L"Empty"); }), L"Wrong Integer XML Value Empty: ");
    // An amount that 1C left empty is no amount, and never 0.
    EXPECT_EQ(FailureOf([&] { LoadDouble(Element, L"Empty"); }), L"'' is not a valid floating point value");
    EXPECT_EQ(FailureOf([&] { LoadDecimal(Element, L"Empty"); }), L"Wrong Decimal XML Value Empty: ");

    EXPECT_EQ(LoadInteger(Element, L"two"), 0);
    EXPECT_EQ(LoadDouble(Element, L"two"), 0);
    EXPECT_EQ(LoadDecimal(Element, L"two"), Currency());
    EXPECT_EQ(LoadDateTime(Element, L"two"), DateTime());
    EXPECT_EQ(FailureOf([&] { LoadIntegerDef(Element, L"two", 5, Attr::Required); }), L"No XML attribute two");
}

TEST_F(XmlAttributes, ADecimalCommaIsRefusedRatherThanReadAsZero)
{
    EXPECT_EQ(FailureOf([&] { LoadDouble(Element, L"Comma"); }), L"'12,50' is not a valid floating point value");
    EXPECT_EQ(FailureOf([&] { LoadDecimal(Element, L"Comma"); }), L"Wrong Decimal XML Value Comma: 12,50");
    EXPECT_EQ(FailureOf([&] { LoadDateTime(Element, L"Comma"); }), L"Wrong format of DateTime 12,50");
}

TEST(DateTimeOf1C, NeedsAWholeDateAndMayHaveATime)
{
    EXPECT_EQ(DT1CToDateTime(L"2024-03-01"), EncodeDate(2024, 3, 1));
    EXPECT_EQ(DT1CToDateTime(L"2024-03-01 10:15"), EncodeDateTime({2024, 3, 1, 10, 15}));
    EXPECT_EQ(DT1CToDateTime(L"2024-03-01T10:15:30.5"), EncodeDateTime({2024, 3, 1, 10, 15, 30, 500}));
    for (const wchar_t* text : {L"", L"01-03-24", L"2023-02-29", L"2024-$3-01", L"2024-03-01T24:00:00",
                                L"2024-03-01T10", L"2024-03-01T10:15:30+03:00"})
        EXPECT_THROW(DT1CToDateTime(text), EConvertError) << text;
}

} // namespace
} // namespace tovex::test
