/*
 * Checks the JSON text that the GetJson functions make of 1C receipts, corrections and
 * marking-code checks. Documents of the 2.2 kind start from structures filled in the tests, while
 * those of the 3.x kind mostly run from XML through the parser into the builder, so a failure
 * there may come from either step. Whole documents are compared as exact text, which pins member
 * order, number format and escapes as well as values. The 2.2 kind writes fixed decimals and plain
 * letters, the 3.x kind unpadded numbers and ASCII escapes.
 */
#include "onec/cloud/documents.h"

#include "foundation/json.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "support/checks.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// Differs from the next constant in KeyName alone. Without a key some documents leave the member
// out, while the 3.x correction writes it empty.
const CloudSettings Merchant{.KeyName = L"k", .Inn = L"77", .Group = L"Main"};
const CloudSettings MerchantWithoutKey{.Inn = L"77", .Group = L"Main"};

// Serves both correction tests. The sum of 99.905 tells rounding to two decimals (99.91) from an
// unrounded number, the 900 milliseconds must vanish from the date, and the description tries the
// escapes.
TCheckCorrectionParamsRec Correction()
{
    TCheckCorrectionParamsRec correction{
        .Id = L"{C}",
        .CashierName = L"Ann",
        .OperationType = 3,
        .TaxationSystem = 2,
        .CorrectionData = {1, L"Я\\\"", EncodeDateTime({2019, 3, 7, 14, 5, 9, 900}), L"7/1"},
        .Sum = 99.905_rub,
        .Payments = {11_rub, 12_rub, 0_rub, 14_rub, 15.5_rub},
    };
    // Tax sums are numbered from 1, and each gets its own number as its amount, so a swapped pair
    // would show in the JSON.
    for (int tax = 1; tax <= TaxNumber::Last; ++tax)
        correction.Taxes[tax] = Currency::FromWhole(tax);
    return correction;
}

// Runs the real parser over a package of the given sections alone, then sets the identifier that
// the expected texts name.
TPositions1C3 Package3(std::wstring_view sections)
{
    auto package = ParsePositions1C3(Format(L"<CheckPackage>%s</CheckPackage>", sections), PackageKind::Receipt, 0);
    package.Id = L"{R}";
    return package;
}

// The codes are "A" to "P" in Base64, and the marking code is "0", a group separator and "1".
TPositions1C3 FullPackage3()
{
    // Nearly all values are distinct, so a member filled from the wrong attribute shows. Some get
    // converted or dropped: CalculationAgent is no number and ends as agentType 0, CountryOfOrigin
    // 056 becomes 56, and KMK and GTIN have no member under barcodes.
    return Package3(LR"(
      <Parameters OperationType="2" TaxationSystem="1" CashierName="Ann" CashierINN="c1" CustomerInfo="Bob"
          CustomerINN="b1" CustomerEmail="b@x" CustomerPhone="+7" SenderEmail="s@x" SaleAddress="street"
          SaleLocation="van" AgentType="64" AdditionalAttribute="extra">
        <CorrectionData Type="1" Date="2022-03-01T09:05:00"/>
        <AgentData AgentOperation="a1" AgentPhone="a2" PaymentProcessorPhone="a3" AcquirerOperatorPhone="a4"
          AcquirerOperatorName="a5" AcquirerOperatorAddress="a6" AcquirerOperatorINN="a7"/>
        <VendorData VendorPhone="v1"/><UserAttribute Name="n" Value=""/>
        <CustomerDetail Info="i" INN="j" DateOfBirth="1990-02-01T00:00:00" Citizenship="643" DocumentTypeCode="21"
          DocumentData="d" Address="e"/>
        <OperationalAttribute DateTime="2024-03-05T14:07:09" OperationID="4" OperationData="o"/>
        <IndustryAttribute IdentifierFOIV="030" DocumentDate="21.11.2023" DocumentNumber="1944" AttributeValue="x"/>
      </Parameters>
      <Positions>
        <TextString Text="skipped"/>
        <FiscalString Name="Я&quot;/" Quantity="0.5" PriceWithDiscount="99.90" AmountWithDiscount="49.95"
            DiscountAmount="" VATRate="20" PaymentMethod="3" CalculationSubject="33" CalculationAgent="x"
            AdditionalAttribute="more" CountryOfOrigin="056" MeasurementUnit="kg" MeasureOfQuantity="11"
            CustomsDeclaration="gtd" ExciseAmount="1.5" MarkingCode="MB0x">
          <VendorData VendorPhone="w1" VendorName="w2" VendorINN="w3"/><AgentData AgentPhone="p"/>
          <FractionalQuantity Numerator="1" Denominator="3"/><IndustryAttribute AttributeValue="y"/>
          <GoodCodeData MarkingCode="UA==" EAN8="QQ==" EAN13="Qg==" ITF14="Qw==" GS1.0="RA==" MI="E" EGAIS20="Rg=="
            EGAIS30="Rw==" F1="SA==" F2="SQ==" F3="Sg==" F4="Sw==" F5="TA==" F6="TQ==" KMK="Tg==" GTIN="Tw=="/>
        </FiscalString>
      </Positions>
      <Payments Cash="49.95" ElectronicPayment="1" PrePayment="2" PostPayment="3" Barter="0"/>)");
}

// The merchant is the one with a key. The register's settings and the form decide which members
// are written, so the tests vary these.
std::string Document3(const TPositions1C3& package, CloudRegister cashRegister, ReceiptForm form = ReceiptForm::Receipt)
{
    return ToUtf8(GetJsonODCheck(package, Merchant, cashRegister, form));
}

// Of the one line of a receipt of FFD 1.2.
std::string PositionWith(std::wstring_view attributes, std::wstring_view blocks = L"")
{
    const auto package = Package3(Format(LR"(<Positions><FiscalString Name="a" Quantity="1" PriceWithDiscount="1"
        AmountWithDiscount="1" DiscountAmount="" VATRate="0" %s>%s</FiscalString></Positions>)",
                                         attributes, blocks));
    // Version 4 is needed, since the item code, the unit's code and the barcodes are absent from
    // the receipt tested with version 2.
    Json position = Json::parse(Document3(package, {.FFDVersion = 4}))["content"]["positions"][0];
    // Taking out what a minimal line yields by itself leaves what the given attributes and blocks
    // add, in the order in which it was written.
    for (const char* always :
         {"quantity", "price", "totalSum", "tax", "text", "paymentMethodType", "paymentSubjectType"})
        position.erase(always);
    return JsonToUtf8(position);
}

TEST(CloudDocuments22, AReceiptHasFixedDecimalsPlainLettersAndNoWayOutOfItsStrings)
{
    // The phone holds quotes that would end its string and begin another. It must come out as one
    // customerContact, with both quotes escaped.
    TPositions1C receipt{{.Id = L"{R}", .OperationType = 1, .TaxationSystem = 5, .CustomerPhone = L"+7\",\"x"}};
    // The amounts go by position to the payment types 1, 2, 14, 15 and 16. A zero is written too,
    // and 5.005 rounds to 5.01.
    receipt.Payments = {10_rub, 5.005_rub, 0_rub, 1_rub, 2_rub};
    receipt.Positions = {
        TNonFiscalString{L"skipped"},
        TFiscalString22{{.Name = L"Чай \"茶\" 1/2\\\n\x1D",
                         .Quantity = 1.5,
                         .PriceWithDiscount = 10,
                         .Tax = TaxNumber::None,
                         .SignMethodCalculation = 4,
                         .SignCalculationObject = 1}},
    };

    // In the name the quotes, the backslash, the line break and the control character are escaped,
    // while the slash and the letters stay as they are. The text line gives no position, and tax
    // None goes as 6.
    EXPECT_EQ(ToUtf8(GetJsonDoc1C(receipt, Merchant)),
              R"({"id": "{R}","inn": "77","group": "Main","key": "k","content": {"type": 1,"positions": [)"
              R"({"quantity": 1.500000,"price": 10.00,"tax": 6,"text": "Чай \"茶\" 1/2\\\n\u001D",)"
              R"("paymentMethodType": 4,"paymentSubjectType": 1}],"checkClose": {"payments": [)"
              R"({"type": 1,"amount": 10.00},{"type": 2,"amount": 5.01},{"type": 14,"amount": 0.00},)"
              R"({"type": 15,"amount": 1.00},{"type": 16,"amount": 2.00}],"taxationSystem": 5},)"
              R"("customerContact": "+7\",\"x","useTax20": true}})");
}

TEST(CloudDocuments22, APurchaseWithoutLinesOrContactIsStillADocument)
{
    // The fragments pin down what is absent: content follows group directly, so there is no key,
    // and useTax20 follows checkClose, so there is no customerContact. No lines still give an
    // empty array.
    EXPECT_THAT(ToUtf8(GetJsonDoc1C({{.OperationType = Operation1C::Purchase}}, MerchantWithoutKey)),
                AllOf(HasSubstr(R"("group": "Main","content": {"type": 3,"positions": [],)"),
                      testing::EndsWith(R"("taxationSystem": 0},"useTax20": false}})")));
}

TEST(CloudDocuments22, ACorrectionHasSixTaxSums)
{
    // The input has ten taxes, but this document ends at tax6Sum. It also leaves out the cashier.
    EXPECT_EQ(ToUtf8(GetJsonCorrection1C(Correction(), MerchantWithoutKey)),
              R"({"id": "{C}","inn": "77","group": "Main","content": {"correctionType": 1,"type": 3,)"
              R"("description": "Я\\\"","causeDocumentDate": "2019-03-07T14:05:09","causeDocumentNumber": "7/1",)"
              R"("totalSum": 99.91,"cashSum": 11.00,"eCashSum": 12.00,"prepaymentSum": 0.00,"postpaymentSum": 14.00,)"
              R"("otherPaymentTypeSum": 15.50,"tax1Sum": 1.00,"tax2Sum": 2.00,"tax3Sum": 3.00,"tax4Sum": 4.00,)"
              R"("tax5Sum": 5.00,"tax6Sum": 6.00,"taxationSystem": 2}})");
}

TEST(CloudDocuments3, ACorrectionOfFfd105HasTenTaxSumsAndAlwaysAKey)
{
    // The same input now gives an unrounded 99.905, the cashier, and an additionalAttribute that
    // is written although it is empty. The slash is escaped here, unlike in the 2.2 document.
    EXPECT_EQ(ToUtf8(GetJsonODCorrection(Correction(), MerchantWithoutKey)),
              R"({"id":"{C}","inn":"77","group":"Main","key":"","content":{"correctionType":1,"type":3,)"
              R"("description":"\u042F\\\"","causeDocumentDate":"2019-03-07T14:05:09","causeDocumentNumber":"7\/1",)"
              R"("totalSum":99.905,"additionalAttribute":"","cashSum":11,"eCashSum":12,"prepaymentSum":0,)"
              R"("postpaymentSum":14,"otherPaymentTypeSum":15.5,"tax1Sum":1,"tax2Sum":2,"tax3Sum":3,"tax4Sum":4,)"
              R"("tax5Sum":5,"tax6Sum":6,"tax7Sum":7,"tax8Sum":8,"tax9Sum":9,"tax10Sum":10,"taxationSystem":2,)"
              R"("cashier":"Ann"}})");
}

TEST(CloudDocuments3, ACorrectionOfFfd12CarriesEveryBlockOfItsPackageInOrder)
{
    // JSON types differ by member: type and tax are texts, correctionType and agentType numbers.
    // The e-mail is taken over the phone as customerContact, 1990-02-01 becomes 01.02.1990, and
    // the missing correction number is written empty. The line's own marking code is decoded into
    // itemCode, while the one in GoodCodeData stays in Base64 as nomenclatureCode.
    EXPECT_EQ(Document3(FullPackage3(), {.FFDVersion = 4, .DeliveryRetail = true}, ReceiptForm::Correction),
              R"({"id":"{R}","inn":"77","group":"Main","key":"k","content":{"type":"2","ffdVersion":4,"useTax20":true,)"
              R"("positions":[{"quantity":0.5,"price":99.9,"totalSum":49.95,"tax":"1","text":"\u042F\"\/",)"
              R"("paymentMethodType":"3","paymentSubjectType":"33","nomenclatureCode":"UA==","supplierINN":"w3",)"
              R"("supplierInfo":{"phoneNumbers":["w1"],"name":"w2"},"agentType":0,"additionalAttribute":"more",)"
              R"("manufacturerCountryCode":56,"unitOfMeasurement":"kg","customsDeclarationNumber":"gtd","excise":1.5,)"
              R"("agentInfo":{"paymentAgentPhoneNumbers":["p"]},"itemCode":"0\u001D1","plannedStatus":1,)"
              R"("quantityMeasurementUnit":11,"fractionalQuantity":{"Numerator":1,"Denominator":3},)"
              R"("industryAttribute":{"value":"y"},"barcodes":{"ean8":"A","ean13":"B","itf14":"C","gs1":"D","mi":"E",)"
              R"("egais20":"F","egais30":"G","f1":"H","f2":"I","f3":"J","f4":"K","f5":"L","f6":"M"}}],)"
              R"("additionalAttribute":"extra","customer":"Bob","customerINN":"b1","cashier":"Ann","cashierINN":"c1",)"
              R"("senderEmail":"s@x","settlementAddress":"street","settlementPlace":"van","correctionType":1,)"
              R"("causeDocumentDate":"2022-03-01T09:05:00","causeDocumentNumber":"","customerContact":"b@x",)"
              R"("agentType":64,"paymentTransferOperatorPhoneNumbers":["a3"],"paymentAgentOperation":"a1",)"
              R"("paymentAgentPhoneNumbers":["a2"],"paymentOperatorPhoneNumbers":["a4"],"paymentOperatorName":"a5",)"
              R"("paymentOperatorAddress":"a6","paymentOperatorINN":"a7","supplierPhoneNumbers":["v1"],)"
              R"("additionalUserAttribute":{"name":"n","value":""},"customerInfo":{"name":"i","inn":"j",)"
              R"("birthDate":"01.02.1990","citizenship":"643","identityDocumentCode":"21","identityDocumentData":"d",)"
              R"("address":"e"},"operationalAttribute":{"date":"2024-03-05T14:07:09","id":4,"value":"o"},)"
              R"("industryAttribute":{"foivId":"030","causeDocumentDate":"21.11.2023","causeDocumentNumber":"1944",)"
              R"("value":"x"},"checkClose":{"payments":[{"type":1,"amount":49.95},{"type":2,"amount":1},)"
              R"({"type":14,"amount":2},{"type":15,"amount":3},{"type":16,"amount":0}],"taxationSystem":1}}})");
}

TEST(CloudDocuments3, AReceiptLeavesOutWhatItsCashRegisterDoesNotTake)
{
    // The package is the full one, so what is missing below was left out by the builder and not
    // for want of input.
    TPositions1C3 package = FullPackage3();
    package.OperationType = Operation1C::Sale;

    const std::string document = Document3(package, {.FFDVersion = 2, .IsAutomatic = true});

    // The quotes around cashier keep it from matching cashierINN, which stays, and settlement
    // covers both the address and the place. The package has correction data, but the receipt form
    // leaves correctionType out.
    for (const char* member :
         {"itemCode", "quantityMeasurementUnit", "fractionalQuantity", "barcodes", "customerInfo",
          "operationalAttribute", "industryAttribute", "\"cashier\"", "settlement", "correctionType"})
        EXPECT_THAT(document, Not(HasSubstr(member)));
    EXPECT_THAT(document,
                AllOf(HasSubstr("nomenclatureCode"), HasSubstr("cashierINN"), HasSubstr(R"("useTax20":false)")));
}

TEST(CloudDocuments3, ALineFallsBackOnItsGoodsCodesAndOnANumericUnit)
{
    // Without a MarkingCode on the line, the item code comes from the goods codes: GS1.M is taken
    // over KMK here, and NotIdentified over GS1.M in the next case. None of the three is a barcode
    // member, so barcodes stays an empty object.
    EXPECT_EQ(PositionWith(L"", L"<GoodCodeData KMK='Qg==' GS1.M='QQ=='/>"), R"({"itemCode":"A","barcodes":{}})");
    EXPECT_EQ(PositionWith(L"", L"<GoodCodeData GS1.M='Qg==' NotIdentified='QQ=='/>"),
              R"({"itemCode":"A","barcodes":{}})");
    EXPECT_EQ(PositionWith(L"MeasurementUnit='шт'"), R"({"unitOfMeasurement":"шт"})");
    EXPECT_EQ(PositionWith(L"MeasurementUnit='41'"), R"({"unitOfMeasurement":"41","quantityMeasurementUnit":41})");
    // A given MeasureOfQuantity wins over the number in MeasurementUnit even when it is 0, so zero
    // must not be treated as absent.
    EXPECT_EQ(PositionWith(L"MeasurementUnit='41' MeasureOfQuantity='0'"),
              R"({"unitOfMeasurement":"41","quantityMeasurementUnit":0})");
}

TEST(CloudDocuments3, AnExciseMayHaveTheRegionalSeparatorButMustBeANumber)
{
    // The separator comes from the platform, so the attribute may be 1,5 or 1.5; the JSON number
    // is 1.5 either way.
    EXPECT_EQ(PositionWith(Format(L"ExciseAmount='1%s5'", RegionalDecimalSeparator())), R"({"excise":1.5})");
    // An unreadable excise stops the document, whereas an unreadable CalculationAgent becomes 0.
    EXPECT_THROW(PositionWith(L"ExciseAmount='нет'"), EConvertError);
}

TEST(CloudDocuments3, TaxNumbersBecomeTheCodesOfTheService)
{
    TPositions1C3 package;
    for (int tax = 1; tax <= TaxNumber::Last; ++tax)
        package.Positions.push_back(TFiscalString32{{.Tax = tax}});

    const Json document = Json::parse(Document3(package, {}));

    std::string codes;
    for (const Json& position : document["content"]["positions"])
        codes += position["tax"].get<std::string>() + " ";
    // Numbers 3, 4, 5 and 6 become 5, 6, 3 and 4, and the others keep their value. The lines run
    // up to Last, so a new tax number needs its code added here.
    EXPECT_EQ(codes, "1 2 5 6 3 4 7 8 9 10 ");
}

TEST(CloudDocuments3, ACodeCheckHasOnlyTheValuesThatItWasGiven)
{
    // The GUID is filled in to show that it is not sent.
    TKMCheckQueryRec query{.Id = L"{Q}", .GUID = L"unsent", .PlannedStatus = 2, .ItemCode = {'0', 0x1D, '1'}};
    EXPECT_EQ(ToUtf8(GetJsonKMCheck(query, MerchantWithoutKey)),
              R"({"id":"{Q}","inn":"77","group":"Main","content":{"plannedStatus":2,"itemCode":"0\u001D1"}})");

    // Zero counts as a given value, so the member must appear; an unset one is left out, as above.
    query.QuantityMeasurementUnit = 0;
    query.Quantity = 1;
    query.FractionalQuantity = {1, 2};
    // The expected end begins with the last character of the item code, so nothing may come
    // between. The fraction's members are in small letters here but capitalised in a receipt line,
    // so the two documents cannot share one spelling.
    EXPECT_THAT(ToUtf8(GetJsonKMCheck(query, Merchant)),
                testing::EndsWith(R"(1","quantityMeasurementUnit":0,"quantity":1,)"
                                  R"("fractionalQuantity":{"numerator":1,"denominator":2}}})"));
}

} // namespace
} // namespace tovex::test
