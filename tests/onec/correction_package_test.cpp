/*
 * Checks the three parsers that turn the XML of a correction receipt into one common structure of
 * cashier, basis, sum, tax sums and payments. Two packages serve both kinds of test: read as they
 * stand they give the expected fields, and with a piece of text replaced or damaged they give the
 * refusals. A refusal is an exception whose text tells what is wrong. No device takes part.
 */
#include "onec/packages/correction_package.h"

#include "platform/text.h"
#include "support/checks.h"
#include "support/mutation.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using testing::ElementsAre;
using testing::FieldsAre;

constexpr std::wstring_view Package22 = LR"(<CheckCorrectionPackage>
  <Parameters CashierName="Иванова" CashierVATIN="123" CorrectionType="1" TaxVariant="2" PaymentType="3" Sum="100"
    CorrectionBaseName="Акт" CorrectionBaseNumber="7" CorrectionBaseDate="2024-03-05T00:00:00"
    SumTAX18="0" SumTAX20="1" SumTAX10="2" SumTAX0="3" SumTAXNone="4" SumTAX118="5" SumTAX120="0" SumTAX110="6"/>
  <Payments Cash="10" ElectronicPayment="20" AdvancePayment="30" Credit="15" CashProvision="25"/>
</CheckCorrectionPackage>)";

// The package gives no total. Its fiscal lines come to 120 + 122 + 50 + 8 + 107 = 407, and so do
// cash 400 and barter 7.
constexpr std::wstring_view Package3 = LR"(<CheckPackage>
  <Parameters CashierName="Иванова" TaxationSystem="2" OperationType="3" AdditionalAttribute="доп">
    <CorrectionData Type="1" Date="2024-03-05T00:00:00" Number="7"/>
  </Parameters>
  <Positions>
    <FiscalString Name="a" Quantity="1" PriceWithDiscount="120" AmountWithDiscount="120" VATRate="20" VATAmount="20"/>
    <TextString Text="-"/>
    <FiscalString Name="b" Quantity="2" PriceWithDiscount="61" AmountWithDiscount="122" VATRate="22" VATAmount="22"/>
    <FiscalString Name="c" Quantity="1" PriceWithDiscount="50" AmountWithDiscount="50" VATRate="none"/>
    <FiscalString Name="d" Quantity="1" PriceWithDiscount="8" AmountWithDiscount="8" VATRate="0" VATAmount="0"/>
    <FiscalString Name="e" Quantity="1" PriceWithDiscount="107" AmountWithDiscount="107" VATRate="7/107" VATAmount="7"/>
  </Positions>
  <Payments Cash="400" Barter="7"/>
</CheckPackage>)";

// Lists the tax sums by their numbers, which start at 1, so that one matcher compares them all.
// The ten values expected below also fix TaxNumber::Last at 10.
std::vector<double> Columns(const TaxSums& sums)
{
    std::vector<double> columns;
    for (int tax = 1; tax <= TaxNumber::Last; ++tax)
        columns.push_back(sums[tax].ToDouble());
    return columns;
}

TEST(CorrectionPackage, OfInterface17AddsUpItsPayments)
{
    const auto correction = ParseCheckCorrection(LR"(<CheckCorrectionPackage>
        <Parameters PaymentType="3" TaxVariant="2"/>
        <Payments Cash="1" CashLessType1="2" CashLessType2="4" CashLessType3="8.5"/></CheckCorrectionPackage>)");

    // PaymentType carries the kind of operation, not a way of paying.
    EXPECT_EQ(std::tie(correction.OperationType, correction.TaxationSystem), std::tuple(3, 2));
    // 1 + 2 + 4 + 8.5 = 15.5; the three cashless types merge into the second payment as 14.5.
    EXPECT_EQ(correction.Sum, 15.5_rub);
    EXPECT_THAT(correction.Payments, FieldsAre(1_rub, 14.5_rub, 0_rub, 0_rub, 0_rub));
}

TEST(CorrectionPackage, OfInterface22TakesEitherStandardRate)
{
    const auto correction = ParseCheckCorrection22(Package22);

    EXPECT_THAT(correction, FieldsAre(testing::SizeIs(38), L"Иванова", L"123", 3, 2, L"",
                                      FieldsAre(1, L"Акт", EncodeDate(2024, 3, 5), L"7"), 100_rub, testing::_,
                                      FieldsAre(10_rub, 20_rub, 30_rub, 15_rub, 25_rub)));
    // SumTAX18 and SumTAX20 share column 1, SumTAX118 and SumTAX120 column 5. Columns 7 to 10 have
    // no attribute in this package and stay zero.
    EXPECT_THAT(Columns(correction.Taxes), ElementsAre(1, 2, 3, 4, 5, 6, 0, 0, 0, 0));
}

TEST(CorrectionPackage, OfInterface3AddsUpAllItsLines)
{
    const auto correction = ParseCheckCorrection3(Package3);

    EXPECT_THAT(correction, FieldsAre(testing::SizeIs(38), L"Иванова", L"", 3, 2, L"доп",
                                      FieldsAre(1, L"", EncodeDate(2024, 3, 5), L"7"), 407_rub, testing::_,
                                      FieldsAre(400_rub, 0_rub, 0_rub, 0_rub, 7_rub)));
    // Rates 20 and 22 share column 1: 20 + 22 = 42. The line without VAT puts its whole amount,
    // 50, into column 4, while the line at rate 0 leaves column 3 at zero in spite of its amount
    // of 8.
    EXPECT_THAT(Columns(correction.Taxes), ElementsAre(42, 0, 0, 50, 0, 0, 0, 0, 0, 7));
}

TEST(CorrectionPackage, NamesWhatIsWrongWithIt)
{
    // Each row spoils a package by one replacement that keeps the XML well formed, so the failure
    // comes from the parser's own checks. Two sums for one column, such as 9 in SumTAX18 beside 1
    // in SumTAX20, are refused, not added.
    const struct
    {
        std::wstring_view Package, From, To, Failure;
    } cases[] = {
        {Package22, L"CheckCorrection", L"Check", L"Error XML CheckCorrectionPackage node "},
        {Package22, L"<Payments", L"<Other", L"Error XML Payments node "},
        {Package22, L"SumTAX18=\"0", L"SumTAX18=\"9", L"Error in tax sums"},
        {Package22, L"SumTAX120=\"0", L"SumTAX120=\"9", L"Error in tax sums"},
        {Package22, L"Cash=", L"Other=", L"No XML attribute Cash"},
        {Package3, L"CheckPackage", L"CheckCorrectionPackage", L"Error XML CheckCorrectionPackage node "},
        {Package3, L"CorrectionData", L"Other", L"Error XML Parameters node "},
        {Package3, L"Positions", L"Other", L"Error XML Positions node "},
        {Package3, L"FiscalString", L"Other", L"Error XML FiscalString node "},
        {Package3, L"Number=", L"Other=", L"No XML attribute Number"},
        {Package3, L"VATAmount=\"7\"", L"", L"No XML attribute VATAmount"},
        {Package3, L"7/107", L"20%", L"Invalid Tax Value: 20%"},
    };
    for (const auto& row : cases)
    {
        const auto parse = row.Package == Package22 ? ParseCheckCorrection22 : ParseCheckCorrection3;
        EXPECT_EQ(FailureOf([&] { parse(ReplaceAll(row.Package, row.From, row.To)); }), row.Failure);
    }
}

TEST(CorrectionPackage, ACutOrDamagedPackageIsReadOrRefused)
{
    // Each variant goes through all three parsers, so packages also meet parsers of another
    // layout. The conversion from UTF-8 stands outside the try and must therefore accept damaged
    // bytes without throwing.
    const int tried = ForEachMutant(53, {ToUtf8(Package22), ToUtf8(Package3)}, {}, [](const std::string& utf8) {
        const std::wstring xml = FromUtf8(utf8);
        for (const auto parse : {ParseCheckCorrection, ParseCheckCorrection22, ParseCheckCorrection3})
        {
            try
            {
                parse(xml);
            }
            catch (const std::exception&)
            {
            }
        }
    });
    // Keeps the test from passing when hardly a variant was tried.
    EXPECT_GT(tried, 100);
}

} // namespace
} // namespace tovex::test
