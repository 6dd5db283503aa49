#include "onec/cloud/documents.h"

#include "onec/cloud/json_dialects.h"
#include "platform/format.h"
#include "platform/numbers.h"

namespace tovex
{
namespace
{

constexpr int Ffd12 = 4;
constexpr int PieceGoodsSold = 1; // of tag 2003

// The service's code for each tax number.
constexpr std::array<int, TaxNumber::Last> TaxCodes = {1, 2, 5, 6, 3, 4, 7, 8, 9, 10};

struct PaymentKind
{
    Currency TPayments::*Amount;
    int Type;                  // in a receipt
    const char* CorrectionSum; // in a correction of FFD 1.05
};

constexpr PaymentKind PaymentKinds[] = {
    {&TPayments::Cash, 1, "cashSum"},
    {&TPayments::ElectronicPayment, 2, "eCashSum"},
    {&TPayments::PrePayment, 14, "prepaymentSum"},
    {&TPayments::PostPayment, 15, "postpaymentSum"},
    {&TPayments::Barter, 16, "otherPaymentTypeSum"},
};

constexpr std::pair<std::string_view, Bytes TGoodCodeData::*> BarcodeKinds[] = {
    {"ean8", &TGoodCodeData::EAN8},       {"ean13", &TGoodCodeData::EAN13}, {"itf14", &TGoodCodeData::ITF14},
    {"gs1", &TGoodCodeData::GS1_0},       {"mi", &TGoodCodeData::MI},       {"egais20", &TGoodCodeData::EGAIS20},
    {"egais30", &TGoodCodeData::EGAIS30}, {"f1", &TGoodCodeData::F1},       {"f2", &TGoodCodeData::F2},
    {"f3", &TGoodCodeData::F3},           {"f4", &TGoodCodeData::F4},       {"f5", &TGoodCodeData::F5},
    {"f6", &TGoodCodeData::F6},
};

int ConvertTax(int taxNumber)
{
    return TaxCodes.at(static_cast<std::size_t>(taxNumber - 1));
}

std::wstring DateTimeToJson(DateTime value)
{
    return FormatDateTime(L"yyyy-mm-ddThh:nn:ss", value);
}

// A text that is no whole number goes as 0.
void AddInteger(Json& object, const char* name, std::wstring_view text)
{
    if (!text.empty())
        object[name] = TryStrToInt(text).value_or(0);
}

// All of a document but its "content".
Json Envelope(std::wstring_view id, const CloudSettings& settings)
{
    Json document{{"id", id}, {"inn", settings.Inn}, {"group", settings.Group}};
    return AddStr(document, "key", settings.KeyName);
}

std::wstring Write(Json envelope, Json content, JsonDialect dialect)
{
    envelope["content"] = std::move(content);
    return WriteJson(envelope, dialect);
}

Json CheckClose(const ReceiptPackage& receipt)
{
    Json payments = Json::array();
    for (const PaymentKind& kind : PaymentKinds)
        payments.push_back({{"type", kind.Type}, {"amount", (receipt.Payments.*kind.Amount).ToDouble()}});
    return {{"payments", std::move(payments)}, {"taxationSystem", receipt.TaxationSystem}};
}

void AddCustomerContact(Json& content, const ReceiptPackage& receipt)
{
    AddStr(content, "customerContact", receipt.CustomerEmail.empty() ? receipt.CustomerPhone : receipt.CustomerEmail);
}

Json CorrectionHead(const TCheckCorrectionParamsRec& correction)
{
    return {
        {"correctionType", correction.CorrectionData.Type},
        {"type", correction.OperationType},
        {"description", correction.CorrectionData.Description},
        {"causeDocumentDate", DateTimeToJson(correction.CorrectionData.Date)},
        {"causeDocumentNumber", correction.CorrectionData.Number},
        {"totalSum", correction.Sum.ToDouble()},
    };
}

// Here the sums go by tax number, not by the service's tax code.
void AddCorrectionSums(Json& content, const TCheckCorrectionParamsRec& correction, int lastTaxNumber)
{
    for (const PaymentKind& kind : PaymentKinds)
        content[kind.CorrectionSum] = (correction.Payments.*kind.Amount).ToDouble();
    for (int tax = 1; tax <= lastTaxNumber; ++tax)
        content[ToUtf8(Format(L"tax%dSum", tax))] = correction.Taxes[tax].ToDouble();
    content["taxationSystem"] = correction.TaxationSystem;
}

Json Position22(const TFiscalString22& sale)
{
    return {
        {"quantity", sale.Quantity},
        {"price", sale.PriceWithDiscount},
        {"tax", ConvertTax(sale.Tax)},
        {"text", sale.Name},
        {"paymentMethodType", sale.SignMethodCalculation},
        {"paymentSubjectType", sale.SignCalculationObject},
    };
}

Json AgentInfo(const TAgentData& agent)
{
    Json info = Json::object();
    AddStrAsList(info, "paymentTransferOperatorPhoneNumbers", agent.PaymentProcessorPhone);
    AddStr(info, "paymentAgentOperation", agent.AgentOperation);
    AddStrAsList(info, "paymentAgentPhoneNumbers", agent.AgentPhone);
    AddStrAsList(info, "paymentOperatorPhoneNumbers", agent.AcquirerOperatorPhone);
    AddStr(info, "paymentOperatorName", agent.AcquirerOperatorName);
    AddStr(info, "paymentOperatorAddress", agent.AcquirerOperatorAddress);
    AddStr(info, "paymentOperatorINN", agent.AcquirerOperatorINN);
    return info;
}

Json SupplierInfo(const TVendorData& vendor)
{
    Json info = Json::object();
    AddStrAsList(info, "phoneNumbers", vendor.VendorPhone);
    AddStr(info, "name", vendor.VendorName);
    return info;
}

Json CustomerInfo(const TCustomerDetail& customer)
{
    Json info = Json::object();
    AddStr(info, "name", customer.Info);
    AddStr(info, "inn", customer.INN);
    if (customer.DateOfBirth)
        info["birthDate"] = FormatDateTime(L"dd.mm.yyyy", *customer.DateOfBirth);
    AddStr(info, "citizenship", customer.Citizenship);
    if (customer.DocumentTypeCode)
        info["identityDocumentCode"] = IntToStr(*customer.DocumentTypeCode);
    AddStr(info, "identityDocumentData", customer.DocumentData);
    AddStr(info, "address", customer.Address);
    return info;
}

Json OperationalAttribute(const TOperationalAttribute& attribute)
{
    Json object{{"date", DateTimeToJson(attribute.DateTime)}, {"id", attribute.OperationID}};
    return AddStr(object, "value", attribute.OperationData);
}

Json IndustryAttribute(const TIndustryAttribute& attribute)
{
    Json object = Json::object();
    AddStr(object, "foivId", attribute.IdentifierFOIV);
    AddStr(object, "causeDocumentDate", attribute.DocumentDate);
    AddStr(object, "causeDocumentNumber", attribute.DocumentNumber);
    AddStr(object, "value", attribute.AttributeValue);
    return object;
}

Json Barcodes(const TGoodCodeData& codes)
{
    Json barcodes = Json::object();
    for (const auto& [name, code] : BarcodeKinds)
        AddStr(barcodes, name, FromAnsi(codes.*code));
    return barcodes;
}

void AddItemCode(Json& position, const TFiscalString32& sale)
{
    if (!sale.MarkingCode.empty())
    {
        position["itemCode"] = FromAnsi(sale.MarkingCode);
        position["plannedStatus"] = PieceGoodsSold;
    }
    else if (const auto& codes = sale.GoodCodeData)
    {
        const Bytes& marked = codes->GS1_M.empty() ? codes->KMK : codes->GS1_M;
        AddStr(position, "itemCode", FromAnsi(codes->NotIdentified.empty() ? marked : codes->NotIdentified));
    }
}

void AddFfd12Members(Json& position, const TFiscalString32& sale)
{
    AddItemCode(position, sale);
    if (const auto measure = sale.MeasureOfQuantity ? sale.MeasureOfQuantity : TryStrToInt(sale.MeasurementUnit))
        position["quantityMeasurementUnit"] = *measure;
    if (const auto& fraction = sale.FractionalQuantity)
        position["fractionalQuantity"] = {{"Numerator", fraction->Numerator}, {"Denominator", fraction->Denominator}};
    if (sale.IndustryAttribute)
        position["industryAttribute"] = IndustryAttribute(*sale.IndustryAttribute);
    if (sale.GoodCodeData)
        position["barcodes"] = Barcodes(*sale.GoodCodeData);
}

double ExciseOf(std::wstring_view text)
{
    const auto withPoint = TryStrToFloat(text);
    return withPoint ? *withPoint : StrToFloat(text, RegionalDecimalSeparator());
}

Json Position3(const TFiscalString32& sale, bool isFfd12)
{
    Json position{
        {"quantity", sale.Quantity},
        {"price", sale.PriceWithDiscount},
        {"totalSum", sale.SumWithDiscount},
        {"tax", IntToStr(ConvertTax(sale.Tax))},
        {"text", sale.Name},
        {"paymentMethodType", IntToStr(sale.SignMethodCalculation)},
        {"paymentSubjectType", IntToStr(sale.SignCalculationObject)},
    };
    if (!sale.Marking.empty())
        position["nomenclatureCode"] = sale.MarkingRaw;
    if (sale.VendorData)
    {
        AddStr(position, "supplierINN", sale.VendorData->VendorINN);
        position["supplierInfo"] = SupplierInfo(*sale.VendorData);
    }
    AddInteger(position, "agentType", sale.AgentType);
    AddStr(position, "additionalAttribute", sale.AdditionalAttribute);
    AddInteger(position, "manufacturerCountryCode", sale.CountryOfOrigin);
    AddStr(position, "unitOfMeasurement", sale.MeasurementUnit);
    AddStr(position, "customsDeclarationNumber", sale.CustomsDeclaration);
    if (!sale.ExciseAmount.empty())
        position["excise"] = ExciseOf(sale.ExciseAmount);
    if (sale.AgentData)
        position["agentInfo"] = AgentInfo(*sale.AgentData);
    if (isFfd12)
        AddFfd12Members(position, sale);
    return position;
}

// Text lines and barcodes have no place in a document of the service.
template <class Sale>
Json Positions(const auto& positions, const auto& toJson)
{
    Json list = Json::array();
    for (const auto& position : positions)
        if (const Sale* sale = std::get_if<Sale>(&position))
            list.push_back(toJson(*sale));
    return list;
}

void AddParties(Json& content, const TPositions1C3& receipt, const CloudRegister& cashRegister)
{
    AddStr(content, "customer", receipt.CustomerInfo);
    AddStr(content, "customerINN", receipt.CustomerINN);
    if (!cashRegister.IsAutomatic)
        AddStr(content, "cashier", receipt.CashierName);
    AddStr(content, "cashierINN", receipt.CashierINN);
    AddStr(content, "senderEmail", receipt.SenderEmail);
    if (cashRegister.DeliveryRetail)
    {
        AddStr(content, "settlementAddress", receipt.SaleAddress);
        AddStr(content, "settlementPlace", receipt.SaleLocation);
    }
}

void AddCorrectionGrounds(Json& content, const TCorrectionData& grounds)
{
    content["correctionType"] = grounds.Type;
    content["causeDocumentDate"] = DateTimeToJson(grounds.Date);
    content["causeDocumentNumber"] = grounds.Number;
}

void AddAgent(Json& content, const ReceiptPackage& receipt)
{
    AddInteger(content, "agentType", receipt.AgentType);
    if (!receipt.AgentData)
        return;
    content.update(AgentInfo(*receipt.AgentData));
    if (receipt.VendorData)
        AddStrAsList(content, "supplierPhoneNumbers", receipt.VendorData->VendorPhone);
}

void AddFfd12Members(Json& content, const TPositions1C3& receipt)
{
    if (receipt.CustomerDetail)
        content["customerInfo"] = CustomerInfo(*receipt.CustomerDetail);
    if (receipt.OperationalAttribute)
        content["operationalAttribute"] = OperationalAttribute(*receipt.OperationalAttribute);
    if (receipt.IndustryAttribute)
        content["industryAttribute"] = IndustryAttribute(*receipt.IndustryAttribute);
}

} // namespace

std::wstring GetJsonDoc1C(const TPositions1C& receipt, const CloudSettings& settings)
{
    Json content{
        {"type", receipt.OperationType},
        {"positions", Positions<TFiscalString22>(receipt.Positions, Position22)},
        {"checkClose", CheckClose(receipt)},
    };
    AddCustomerContact(content, receipt);
    content["useTax20"] =
        receipt.OperationType == Operation1C::Sale || receipt.OperationType == Operation1C::SaleReturn;
    return Write(Envelope(receipt.Id, settings), std::move(content), JsonDialect::Interface22);
}

std::wstring GetJsonCorrection1C(const TCheckCorrectionParamsRec& correction, const CloudSettings& settings)
{
    Json content = CorrectionHead(correction);
    AddCorrectionSums(content, correction, TaxNumber::Vat10Of110);
    return Write(Envelope(correction.Id, settings), std::move(content), JsonDialect::Interface22);
}

std::wstring GetJsonODCheck(const TPositions1C3& receipt, const CloudSettings& settings,
                            const CloudRegister& cashRegister, ReceiptForm form)
{
    const bool isFfd12 = cashRegister.FFDVersion >= Ffd12;
    const auto position = [&](const TFiscalString32& sale) { return Position3(sale, isFfd12); };
    Json content{
        {"type", IntToStr(receipt.OperationType)},
        {"ffdVersion", cashRegister.FFDVersion},
        {"useTax20", receipt.OperationType == Operation1C::SaleReturn && receipt.VATRate20},
        {"positions", Positions<TFiscalString32>(receipt.Positions, position)},
    };
    AddStr(content, "additionalAttribute", receipt.AdditionalAttribute);
    AddParties(content, receipt, cashRegister);
    if (form == ReceiptForm::Correction && receipt.CorrectionData)
        AddCorrectionGrounds(content, *receipt.CorrectionData);
    AddCustomerContact(content, receipt);
    AddAgent(content, receipt);
    if (const auto& attribute = receipt.UserAttribute)
        content["additionalUserAttribute"] = {{"name", attribute->Name}, {"value", attribute->Value}};
    if (isFfd12)
        AddFfd12Members(content, receipt);
    content["checkClose"] = CheckClose(receipt);
    return Write(Envelope(receipt.Id, settings), std::move(content), JsonDialect::Interface3);
}

std::wstring GetJsonODCorrection(const TCheckCorrectionParamsRec& correction, const CloudSettings& settings)
{
    Json content = CorrectionHead(correction);
    content["additionalAttribute"] = correction.AdditionalAttribute;
    AddCorrectionSums(content, correction, TaxNumber::Last);
    content["cashier"] = correction.CashierName;

    Json envelope = Envelope(correction.Id, settings);
    envelope["key"] = settings.KeyName; // in this document also when it is empty
    return Write(std::move(envelope), std::move(content), JsonDialect::Interface3);
}

std::wstring GetJsonKMCheck(const TKMCheckQueryRec& query, const CloudSettings& settings)
{
    Json content{{"plannedStatus", query.PlannedStatus}, {"itemCode", FromAnsi(query.ItemCode)}};
    if (query.QuantityMeasurementUnit)
        content["quantityMeasurementUnit"] = *query.QuantityMeasurementUnit;
    if (query.Quantity)
        content["quantity"] = *query.Quantity;
    // In lower case here, unlike in a receipt.
    if (const auto& fraction = query.FractionalQuantity)
        content["fractionalQuantity"] = {{"numerator", fraction->Numerator}, {"denominator", fraction->Denominator}};
    return Write(Envelope(query.Id, settings), std::move(content), JsonDialect::Interface3);
}

} // namespace tovex
