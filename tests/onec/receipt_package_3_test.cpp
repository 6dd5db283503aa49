/*
 * Checks ParsePositions1C3, which reads the receipt XML of the third interface, and two functions
 * that work on its result, TotalTaxSum and GetItemCodeData. Small builders put the XML together:
 * Line and Parameters make sections, Parse wraps them in the root and reads them, and SaleWith
 * returns the first sale line. A test therefore writes out just the attribute or block it is
 * about. The last test damages a full package and lets the parser read or refuse it.
 */
#include "onec/packages/receipt_package_3.h"

#include "platform/format.h"
#include "platform/text.h"
#include "support/checks.h"
#include "support/mutation.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using testing::FieldsAre;

// The sections may come without Parameters, as many tests give sale lines alone. The name limit of
// 0 is passed throughout.
TPositions1C3 Parse(std::wstring_view sections)
{
    return ParsePositions1C3(Format(L"<CheckPackage>%s</CheckPackage>", sections), PackageKind::Receipt, 0);
}

std::wstring Parameters(std::wstring_view blocks)
{
    return Format(LR"(<Parameters OperationType="1" TaxationSystem="0">%s</Parameters>)", blocks);
}

// Each line gets a Positions section of its own, so lines can be joined with + and the parser
// collects them from all the sections. The caller has to give VATRate, except where the line is
// not read at all.
std::wstring Line(std::wstring_view attributes, std::wstring_view blocks = L"")
{
    return Format(LR"(<Positions><FiscalString Name="Товар" Quantity="1" PriceWithDiscount="100" )"
                  LR"(AmountWithDiscount="100" DiscountAmount="" %s>%s</FiscalString></Positions>)",
                  attributes, blocks);
}

// Returns a copy, so the line outlives the package it was parsed from. The rate is given because a
// receipt's line needs one.
TFiscalString32 SaleWith(std::wstring_view blocks)
{
    return std::get<TFiscalString32>(Parse(Line(L"VATRate='0'", blocks)).Positions.at(0));
}

TEST(ReceiptPackage3, GivesEachRateItsTaxNumberAndRemembersTheRateOf20)
{
    const std::pair<std::wstring_view, int> rates[] = {
        {L"18", 1},     {L"20", 1},     {L"22", 1},     {L"10", 2}, {L"0", 3}, {L"none", 4},  {L"18/118", 5},
        {L"20/120", 5}, {L"22/122", 5}, {L"10/110", 6}, {L"5", 7},  {L"7", 8}, {L"5/105", 9}, {L"7/107", 10},
    };
    for (const auto& [rate, number] : rates)
    {
        // The second line has a rate of 10 and comes later, so the test fails if a later line
        // resets the flag. The flag is needed because 18, 20 and 22 share tax number 1. It is set
        // for "20" alone, not for "20/120".
        const TPositions1C3 package = Parse(Line(Format(L"VATRate='%s'", rate)) + Line(L"VATRate='10'"));
        EXPECT_EQ(std::get<TFiscalString32>(package.Positions.at(0)).Tax, number) << ToUtf8(rate);
        EXPECT_EQ(package.VATRate20, rate == L"20") << ToUtf8(rate);
    }
}

TEST(ReceiptPackage3, TotalsTheVatOfTaxedLinesAndTheWholeAmountOfUntaxedOnes)
{
    const std::wstring lines = Line(L"VATRate='none'") + Line(L"VATRate='0' VATAmount='0'") +
                               L"<Positions><TextString Text='-'/></Positions>" +
                               Line(L"VATRate='20' VATAmount='16.67'");

    // The lines at "none" and at 0 count with their whole 100 each, the line at 20 with its VAT of
    // 16.67, and the text line with nothing: 100 + 100 + 16.67 = 216.67.
    EXPECT_EQ(TotalTaxSum(Parse(lines)), 216.67_rub);
}

TEST(ReceiptPackage3, LeavesOutBlocksThatHoldNothingWorthSending)
{
    // Apart from the correction, each block here is bare, has only empty values, has an attribute
    // of unknown name, or, like IndustryAttribute, has a date but no value.
    const TPositions1C3 package = Parse(Parameters(LR"(<AgentData AgentPhone=""/><VendorData/><CorrectionData/>
        <UserAttribute Name="" Value=""/><CustomerDetail Other="1"/><OperationalAttribute/>
        <IndustryAttribute DocumentDate="01.02.2024" AttributeValue=""/>)"));

    // The correction is the exception: a bare block is kept.
    EXPECT_TRUE(package.CorrectionData);
    EXPECT_FALSE(package.AgentData);
    EXPECT_FALSE(package.VendorData);
    EXPECT_FALSE(package.UserAttribute);
    EXPECT_FALSE(package.CustomerDetail);
    EXPECT_FALSE(package.OperationalAttribute);
    EXPECT_FALSE(package.IndustryAttribute);
    EXPECT_FALSE(package.ElectronicPayment);
    // The same goes for a sale line: an empty phone does not make agent data, unlike in version
    // 22.
    EXPECT_FALSE(SaleWith(L"<AgentData AgentPhone=''/>").AgentData);
}

TEST(ReceiptPackage3, TellsAMissingValueFromZero)
{
    // value() is copied into customer, since the package it belongs to is gone after this
    // statement.
    const auto customer = Parse(Parameters(L"<CustomerDetail DocumentTypeCode='0'/>")).CustomerDetail.value();

    EXPECT_EQ(customer.DocumentTypeCode, 0);
    EXPECT_FALSE(customer.DateOfBirth);
    EXPECT_FALSE(SaleWith(L"").MeasureOfQuantity);
    // The VAT amount is not optional, so a line without it cannot be told from one with zero.
    EXPECT_EQ(SaleWith(L"").TaxSumm, 0);
}

TEST(ReceiptPackage3, ReadsWhatOnlyADeviceIsGiven)
{
    const TPositions1C3 package = Parse(LR"(
        <Parameters OperationType="3" TaxationSystem="1" AutomatNumber="A1" TimeZone="4" OperationOnline="True"/>
        <Positions>
          <Barcode Type="QR" Value="no" ValueBase64="AP8="/><Barcode Type="EAN8" Value="12"/><Barcode Type="QR"/>
        </Positions>
        <ElectronicPaymentInfo>
          <ElectronicPayment Amount="1" Identifiers="first"/>
          <ElectronicPayment Amount="2.5" PaymentMethod="1" Identifiers="id" AdditionalInformation="more"/>
        </ElectronicPaymentInfo>)");

    EXPECT_EQ(std::tie(package.AutomatNumber, package.TimeZone, package.OperationOnline), std::tuple(L"A1", 4, true));
    // ValueBase64 wins over Value: "AP8=" gives the bytes 0x00 and 0xFF, and "no" is ignored.
    // Without it the characters of Value are taken, and with neither the barcode is empty but
    // still a position.
    EXPECT_THAT(std::get<TBarcode32>(package.Positions.at(0)), FieldsAre(L"QR", Bytes{0x00, 0xFF}));
    EXPECT_THAT(std::get<TBarcode32>(package.Positions.at(1)), FieldsAre(L"EAN8", Bytes{'1', '2'}));
    EXPECT_THAT(std::get<TBarcode32>(package.Positions.at(2)), FieldsAre(L"QR", Bytes{}));
    // Of several electronic payments the last one is kept.
    EXPECT_THAT(package.ElectronicPayment.value(), FieldsAre(2.5_rub, 1, L"id", L"more"));
}

TEST(ReceiptPackage3, ReadsATextDocumentWithoutItsSaleLines)
{
    // The sale line has no VATRate, which does not matter because a text document skips such
    // lines.
    const std::wstring xml = L"<Document>" + Line(L"") + L"<Positions><TextString Text='a'/></Positions></Document>";

    EXPECT_THAT(ParsePositions1C3(xml, PackageKind::TextDocument, 0).Positions,
                testing::ElementsAre(testing::VariantWith<TNonFiscalString>(FieldsAre(L"a"))));
    // Read as a receipt, the root does not fit and the package comes out empty, without a failure.
    EXPECT_TRUE(ParsePositions1C3(xml, PackageKind::Receipt, 0).Positions.empty());
}

TEST(ReceiptPackage3, NamesWhatIsWrongWithAPackage)
{
    // The sections are owned strings, as several are built by the helpers and their temporaries
    // would not last. DiscountAmount may be empty, as in every Line, but not absent. The last row
    // lacks Cash too, yet Barter is what the failure names.
    const std::pair<std::wstring, std::wstring_view> cases[] = {
        {L"<Parameters TaxationSystem='0'/>", L"No XML attribute OperationType"},
        {Parameters(L"<CorrectionData Date='05.03.2024'/>"), L"Wrong format of DateTime 05.03.2024"},
        {Line(L"VATRate='21'"), L"Invalid Tax Value: 21"},
        {ReplaceAll(Line(L"VATRate='0'"), L"DiscountAmount", L"Discount"), L"No XML attribute DiscountAmount"},
        {Line(L"VATRate='0' MarkingCode='01*'"), L"'01*' is not a valid Base64 value"},
        {L"<Payments ElectronicPayment='0' PrePayment='0' PostPayment='0'/>", L"No XML attribute Barter"},
    };
    for (const auto& [sections, failure] : cases)
        EXPECT_EQ(FailureOf([&] { Parse(sections); }), failure);
}

TEST(GoodsCodes, GiveADeviceTheFirstInTheOrderOfPreference)
{
    // "QQ==" is "A"; the GS1 code is 010460123456789321abc.
    const std::wstring gs1 = L"GS1.M='MDEwNDYwMTIzNDU2Nzg5MzIxYWJj'";
    // Rows with two codes show which one wins, and the wanted value decodes to "A" where the other
    // is "B" ("Qg=="). The winner mostly stands second, so document order cannot explain the
    // result. GS1.M is split into the 14 digits after 01 and the serial number after 21, leaving
    // the barcode empty. MI keeps its text undecoded. Codes that are not supported give the type
    // -1.
    const std::pair<std::wstring, TItemCodeData> cases[] = {
        {L"EAN13='Qg==' EAN8='QQ=='", {0x4508, L"", L"", {'A'}}},
        {gs1 + L" EAN13='QQ=='", {0x450D, L"", L"", {'A'}}},
        {gs1 + L" ITF14='QQ=='", {0x490E, L"", L"", {'A'}}},
        {gs1 + L" MI='RU'", {0x444D, L"04601234567893", L"abc", {}}},
        {L"EGAIS20='Qg==' MI='QQ=='", {0x5246, L"", L"", {'Q', 'Q', '=', '='}}},
        {L"EGAIS30='Qg==' EGAIS20='QQ=='", {0xC514, L"", L"", {'A'}}},
        {L"KMK='Qg==' EGAIS30='QQ=='", {0xC51E, L"", L"", {'A'}}},
        {L"NotIdentified='Qg==' KMK='QQ=='", {0, L"", L"", {'A'}}},
        {L"NotIdentified='QQ=='", {0, L"", L"", {'A'}}},
        {L"GS1.0='QQ==' F1='QQ==' GTIN='QQ=='", {-1, L"", L"", {}}},
    };
    for (const auto& [codes, expected] : cases)
        EXPECT_THAT(GetItemCodeData(SaleWith(L"<GoodCodeData " + codes + L"/>").GoodCodeData.value()),
                    FieldsAre(expected.MarkingType, expected.GTIN, expected.SerialNumber, expected.Barcode))
            << ToUtf8(codes);
    // A GS1.M value too short to hold a GTIN and a serial number is refused.
    EXPECT_THROW(GetItemCodeData({.GS1_M = {'A'}}), Exception);
}

TEST(ReceiptPackage3, ACutOrDamagedPackageIsReadOrRefused)
{
    const std::string package =
        ToUtf8(Format(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><CheckPackage>%s%s"
                      L"<Payments Cash=\"50\" ElectronicPayment=\"50\" PrePayment=\"0\" PostPayment=\"0\" "
                      L"Barter=\"0\"/></CheckPackage>",
                      Parameters(LR"(<AgentData AgentPhone="+7000"/><VendorData VendorName="ООО"/>)"),
                      Line(L"VATRate='20' VATAmount='16.67' MarkingCode='AQID'",
                           LR"(<IndustryAttribute IdentifierFOIV="001" DocumentDate="01.01.2026"/>)") +
                          L"<Positions><TextString Text='&lt;-&gt;'/></Positions>"));
    // The undamaged package has to be readable first. Otherwise the mutants could all be refused
    // for one and the same reason.
    ASSERT_NO_THROW(ParsePositions1C3(FromUtf8(package), PackageKind::Receipt, 0));
    // Each mutant is read as both kinds. A refusal by std::exception is fine, and only a crash or
    // another exception type fails the test.
    const int tried = ForEachMutant(3, std::vector{package}, {}, [](const std::string& xml) {
        for (const PackageKind kind : {PackageKind::Receipt, PackageKind::TextDocument})
        {
            try
            {
                ParsePositions1C3(FromUtf8(xml), kind, 10);
            }
            catch (const std::exception&)
            {
            }
        }
    });
    EXPECT_GT(tried, 100);
}

} // namespace
} // namespace tovex::test
