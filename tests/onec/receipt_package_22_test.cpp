/*
 * Checks ParsePositions1C, which reads 1C's receipt XML into TPositions1C, for the two versions of
 * its attribute names. Package17 and Package22 are complete samples, and the tests parse them
 * whole or after ReplaceAll has changed one detail. The version argument picks the names to read,
 * the package kind picks the expected root, and the last argument limits the length of names, with
 * 0 in the tests that do not look at cutting. The final test feeds damaged copies of both samples
 * to both versions.
 */
#include "onec/packages/receipt_package_22.h"

#include "platform/text.h"
#include "support/checks.h"
#include "support/mutation.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

// Passed as the version, this makes the parser read the older names of Package17, such as Price
// and Amount.
constexpr int BPOVersion17 = 21;

// The sample holds what a reader could trip over: two Positions sections with the payments between
// them, an element of unknown name, and no CashLessType2. The amount is 59.99 although 1.5 times
// 40 is 60, so a computed amount would show.
constexpr std::wstring_view Package17 = LR"(<CheckPackage>
  <Parameters PaymentType="2" TaxVariant="5" CustomerPhone="+7900" CashierName="Иванова"><AgentData/></Parameters>
  <Positions>
    <FiscalString Name="Хлеб ржаной" Barcode="460" Quantity="1.5" Price="40" Amount="59.99" Tax="20/120" Department="3"/>
    <TextString Text="Спасибо"/><Unknown/>
  </Positions>
  <Payments Cash="10" CashLessType1="20" CashLessType3="29.99"/>
  <Positions><Barcode BarcodeType="EAN13" Barcode="4601234567893"/></Positions>
</CheckPackage>)";

// The first line carries every block and the second bare blocks, empty numbers and no calculation
// signs. Comparing the two shows the defaults.
constexpr std::wstring_view Package22 = LR"(<CheckPackage>
  <Parameters PaymentType="1" TaxVariant="4" CashierName="Иванова" CashierVATIN="123" AgentSign="64" SenderEmail="s@x">
    <AgentData PayingAgentOperation="1" PayingAgentPhone="2" ReceivePaymentsOperatorPhone="3"
      MoneyTransferOperatorPhone="4" MoneyTransferOperatorName="5" MoneyTransferOperatorAddress="6"
      MoneyTransferOperatorVATIN="7"/>
    <PurveyorData/><UserAttribute Name="n" Value="v"/>
  </Parameters>
  <Positions>
    <FiscalString Name="Шуба" Quantity="2" PriceWithDiscount="90" SumWithDiscount="180" DiscountSum="20" Tax="10"
      SignMethodCalculation="3" SignCalculationObject="2" Department="5" SignSubjectCalculationAgent="32">
      <GoodCodeData StampType="02" Stamp="RU-1" GTIN="046" SerialNumber="ab" MarkingCode="QQ==" State="1"/>
      <AgentData PayingAgentPhone=""/><PurveyorData PurveyorPhone="8" PurveyorName="9" PurveyorVATIN="10"/>
    </FiscalString>
    <FiscalString Name="Пакет" Quantity="1" PriceWithDiscount="5" SumWithDiscount="5" DiscountSum="" Department=""
      Tax="none"><AgentData/><PurveyorData/></FiscalString>
  </Positions>
  <Payments ElectronicPayment="1" AdvancePayment="2" Credit="3" CashProvision="4"/>
</CheckPackage>)";

TEST(ReceiptPackage17, KeepsThePositionsOfEverySectionInOrderAndCutsNames)
{
    const TPositions1C package = ParsePositions1C(Package17, PackageKind::Receipt, BPOVersion17, 4);

    EXPECT_EQ(package.OperationType, Operation1C::SaleReturn);
    EXPECT_EQ(package.TaxationSystem, 5);
    EXPECT_EQ(package.CustomerPhone, L"+7900");
    // The sample names a cashier, but this version does not take the name over.
    EXPECT_EQ(package.CashierName, L"");
    EXPECT_FALSE(package.AgentData);
    // Cash alone makes up this total. The cashless sums go into a list by type, where the missing
    // second type holds its place with zero.
    EXPECT_EQ(package.Payments.Total(), 10_rub);
    EXPECT_THAT(package.CashLessTypes, testing::ElementsAre(20_rub, 0_rub, 29.99_rub));
    // Both sections contribute in document order, and the unknown element leaves no position
    // behind.
    ASSERT_EQ(package.Positions.size(), 3u);
    // The limit of 4 cuts "Хлеб ржаной" to "Хлеб". The rate 20/120 becomes tax number 5.
    EXPECT_THAT(std::get<TFiscalString>(package.Positions[0]),
                testing::FieldsAre(L"Хлеб", L"460", 1.5, 40, 59.99, 5, 3));
    EXPECT_EQ(std::get<TNonFiscalString>(package.Positions[1]).Text, L"Спасибо");
    EXPECT_THAT(std::get<TBarcode>(package.Positions[2]), testing::FieldsAre(L"EAN13", L"4601234567893"));
}

TEST(ReceiptPackage22, ReadsItsOwnAttributeNamesIntoTheSharedFields)
{
    const TPositions1C package = ParsePositions1C(Package22, PackageKind::Receipt, BPOVersion22, 0);

    EXPECT_EQ(package.CashierName, L"Иванова");
    EXPECT_EQ(package.CashierINN, L"123");
    EXPECT_EQ(package.AgentType, L"64");
    EXPECT_EQ(package.SenderEmail, L"s@x");
    EXPECT_EQ(package.AgentData, (TAgentData{L"1", L"2", L"3", L"4", L"5", L"6", L"7"}));
    EXPECT_EQ(package.UserAttribute, (TUserAttribute{L"n", L"v"}));
    // The sample gives no Cash, so the first sum is zero and the other four follow in their order.
    EXPECT_THAT(package.Payments, testing::FieldsAre(0_rub, 1_rub, 2_rub, 3_rub, 4_rub));

    const auto& coat = std::get<TFiscalString22>(package.Positions.at(0));
    EXPECT_EQ(std::tie(coat.Quantity, coat.PriceWithDiscount, coat.SumWithDiscount, coat.DiscountSum),
              std::tuple(2, 90, 180, 20));
    // A rate of 10 is tax number 2, which happens to equal the sign of the calculation object two
    // places on.
    EXPECT_EQ(std::tie(coat.Tax, coat.SignMethodCalculation, coat.SignCalculationObject, coat.Department),
              std::tuple(2, 3, 2, 5));
    EXPECT_EQ(coat.AgentType, L"32");
    EXPECT_EQ(coat.VendorData, (TVendorData{L"8", L"9", L"10"}));
    // The serial number comes before the GTIN in this record, unlike in the XML. The marking code
    // stays in Base64 here.
    EXPECT_THAT(coat.ItemCodeData, testing::FieldsAre(L"02", L"RU-1", L"ab", L"046", L"QQ==", 1));

    const auto& bag = std::get<TFiscalString22>(package.Positions.at(1));
    // An empty discount and an empty department read as 0. The signs that the second line leaves
    // out become 4 and 1.
    EXPECT_EQ(std::tie(bag.DiscountSum, bag.SignMethodCalculation, bag.SignCalculationObject, bag.Department),
              std::tuple(0, 4, 1, 0));
}

TEST(ReceiptPackage22, CountsABareBlockForTheReceiptButNotForALine)
{
    const TPositions1C package = ParsePositions1C(Package22, PackageKind::Receipt, BPOVersion22, 0);

    // The receipt's PurveyorData has no attributes and still counts as given. For a line one
    // attribute is enough, even an empty one like the coat's PayingAgentPhone, but a bare block is
    // treated as absent.
    EXPECT_EQ(package.VendorData, TVendorData());
    EXPECT_EQ(std::get<TFiscalString22>(package.Positions.at(0)).AgentData, TAgentData());
    EXPECT_FALSE(std::get<TFiscalString22>(package.Positions.at(1)).AgentData);
    EXPECT_FALSE(std::get<TFiscalString22>(package.Positions.at(1)).VendorData);
}

TEST(ReceiptPackage22, ReadsATextDocumentWithoutSaleLinesAndAnotherRootAsEmpty)
{
    // Renaming the root turns the receipt into a text document with the same content. Of its three
    // positions the text and the barcode remain.
    const std::wstring document = ReplaceAll(Package17, L"CheckPackage", L"Document");

    EXPECT_EQ(ParsePositions1C(document, PackageKind::TextDocument, BPOVersion17, 0).Positions.size(), 2u);
    // A root that does not fit the kind is no error: the result is an empty package, whose
    // operation type is 0.
    EXPECT_EQ(ParsePositions1C(Package17, PackageKind::TextDocument, BPOVersion17, 0).Positions.size(), 0u);
    EXPECT_EQ(ParsePositions1C(document, PackageKind::Receipt, BPOVersion17, 0).OperationType, 0);
}

TEST(ReceiptPackage22, GivesEveryReadingAnIdentifierOfItsOwn)
{
    const auto id = [] { return ParsePositions1C(Package22, PackageKind::Receipt, BPOVersion22, 0).Id; };

    EXPECT_EQ(id().size(), 38u);
    // Both calls read the same text, so the identifier cannot be derived from the content.
    EXPECT_NE(id(), id());
}

TEST(ReceiptPackage22, NamesWhatIsWrongWithAPackage)
{
    const struct
    {
        int Version;
        // From is replaced by To in the sample of the row's version, and the parse has to fail
        // with exactly this message. If From no longer occurs in the sample, the package stays
        // valid and the row fails. The rows also show that names and "none" are case-sensitive,
        // that a comma is no decimal point, and that version 17 refuses the empty department which
        // version 22 reads as 0.
        std::wstring_view From, To, Failure;
    } cases[] = {
        {BPOVersion17, L"TaxVariant", L"taxVariant", L"No XML attribute TaxVariant"},
        {BPOVersion17, L"\"1.5\"", L"\"1,5\"", L"'1,5' is not a valid floating point value"},
        {BPOVersion17, L"Department=\"3\"", L"Department=\"\"", L"Wrong Integer XML Value Department: "},
        {BPOVersion17, L"20/120", L"22", L"Invalid Tax Value: 22"},
        {BPOVersion17, L"Text=", L"Value=", L"No XML attribute Text"},
        {BPOVersion22, L"none", L"NONE", L"Invalid Tax Value: NONE"},
        {BPOVersion22, L"Tax=\"10\"", L"Tax=\"5\"", L"Invalid Tax Value: 5"},
        {BPOVersion22, L"CashierName", L"Cashier", L"No XML attribute CashierName"},
        {BPOVersion22, L"DiscountSum=\"\"", L"", L"No XML attribute DiscountSum"},
        {BPOVersion22, L"DiscountSum=\"20\"", L"DiscountSum=\"20,5\"", L"'20,5' is not a valid floating point value"},
        {BPOVersion22, L"Value=\"v\"", L"", L"No XML attribute Value"},
        {BPOVersion22, L"Credit=\"3\"", L"", L"No XML attribute Credit"},
    };
    for (const auto& row : cases)
    {
        const std::wstring xml = ReplaceAll(row.Version == BPOVersion22 ? Package22 : Package17, row.From, row.To);
        EXPECT_EQ(FailureOf([&] { ParsePositions1C(xml, PackageKind::Receipt, row.Version, 0); }), row.Failure);
    }
    // Cut in the middle, the text is no longer well-formed, which is reported by a type of its
    // own.
    EXPECT_THROW(ParsePositions1C(Package22.substr(0, 200), PackageKind::Receipt, BPOVersion22, 0), EXmlError);
}

TEST(ReceiptPackage22, ACutOrDamagedPackageIsReadOrRefused)
{
    // Any std::exception counts as a refusal, and the result of a successful read is not looked
    // at. What would fail here is a crash or an exception of another type.
    const int tried = ForEachMutant(47, {ToUtf8(Package17), ToUtf8(Package22)}, {}, [](const std::string& xml) {
        for (const int version : {BPOVersion17, BPOVersion22})
        {
            try
            {
                ParsePositions1C(FromUtf8(xml), PackageKind::Receipt, version, 4);
            }
            catch (const std::exception&)
            {
            }
        }
    });
    // Guards against a loop that ran over few or no mutants and so proved nothing.
    EXPECT_GT(tried, 100);
}

} // namespace
} // namespace tovex::test
