/*
 * Holds the reading steps that the receipt and correction parsers share. Attribute names that
 * depend on the interface come in through a Vocabulary, so one function serves both 2.2 and 3.x.
 * Whether a missing payment is an error is left to the caller, through Attr.
 */
#include "onec/packages/package_reader.h"

#include "platform/com.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace tovex
{
namespace
{

// Used for a sale line that does not state its payment method.
constexpr int FullPayment = 4; // of tag 1214
constexpr int Goods = 1;       // of tag 1212

} // namespace

std::wstring NewDocumentId()
{
    return GuidToString(NewGuid());
}

std::vector<XmlElement> PackageSections(const XmlDocument& document, PackageKind kind)
{
    // A root of another kind gives an empty list, not an exception, so the loop of the caller
    // simply does not run. The correction parsers are stricter and throw through RequiredRoot.
    return document.Root(kind == PackageKind::Receipt ? L"CheckPackage" : L"Document").Children();
}

void LoadCustomer(XmlElement parameters, ReceiptPackage& package)
{
    package.CustomerEmail = LoadString(parameters, L"CustomerEmail");
    package.CustomerPhone = LoadString(parameters, L"CustomerPhone");
    package.CustomerInfo = LoadString(parameters, L"CustomerInfo");
    package.CustomerINN = LoadString(parameters, L"CustomerINN");
}

std::wstring LoadItemName(XmlElement line, int itemNameLength)
{
    const std::wstring name = LoadString(line, L"Name", Attr::Required);
    // With a length of 5, "Notebook" becomes "Noteb". The test also keeps a negative length from
    // turning into a huge std::size_t in the cast.
    return itemNameLength > 0 ? SubText(name, 0, static_cast<std::size_t>(itemNameLength)) : name;
}

SaleLine LoadSaleLine(XmlElement line, const Vocabulary& names, int itemNameLength)
{
    SaleLine sale;
    sale.Name = LoadItemName(line, itemNameLength);
    sale.Quantity = LoadDouble(line, L"Quantity", Attr::Required);
    sale.PriceWithDiscount = LoadDouble(line, L"PriceWithDiscount", Attr::Required);
    sale.SumWithDiscount = LoadDouble(line, names.LineSum, Attr::Required);
    // 1C leaves the discount of a line without one empty, but never leaves it out.
    const std::wstring discount = LoadString(line, names.LineDiscount, Attr::Required);
    // An empty attribute satisfies Required but holds no number, so it becomes 0 before StrToFloat
    // could see it.
    sale.DiscountSum = discount.empty() ? 0 : StrToFloat(discount);
    sale.SignMethodCalculation = LoadIntegerDef(line, names.PaymentMethod, FullPayment);
    sale.SignCalculationObject = LoadIntegerDef(line, names.CalculationSubject, Goods);
    // The converter comes from the same Vocabulary as the attribute name, so a 2.2 rate goes to
    // TaxToInt22 and a 3.x rate to TaxToInt.
    sale.Tax = names.TaxNumberOf(LoadString(line, names.Rate, Attr::Required));
    sale.Department = LoadIntegerDef(line, L"Department", 0);
    sale.AgentType = LoadString(line, names.LineAgentType);
    sale.ExciseAmount = LoadString(line, L"ExciseAmount");
    sale.CountryOfOrigin = LoadString(line, L"CountryOfOrigin");
    sale.CustomsDeclaration = LoadString(line, L"CustomsDeclaration");
    sale.AdditionalAttribute = LoadString(line, L"AdditionalAttribute");
    sale.MeasurementUnit = LoadString(line, L"MeasurementUnit");
    return sale;
}

TNonFiscalString LoadNonFiscalString(XmlElement line)
{
    return {LoadString(line, L"Text", Attr::Required)};
}

TPayments LoadPayments(XmlElement payments, const Vocabulary& names, Attr cash, Attr others)
{
    // Cash has a separate Attr because the callers differ: the 2.2 receipt requires everything but
    // cash, the 2.2 correction requires all five sums, and the interface 3 correction requires
    // none.
    return {
        .Cash = LoadDecimal(payments, L"Cash", cash),
        .ElectronicPayment = LoadDecimal(payments, L"ElectronicPayment", others),
        .PrePayment = LoadDecimal(payments, names.PrePayment, others),
        .PostPayment = LoadDecimal(payments, names.PostPayment, others),
        .Barter = LoadDecimal(payments, names.Barter, others),
    };
}

std::array<Currency, 3> LoadCashLessTypes(XmlElement payments)
{
    // The position stands for the kind: index 0 is CashLessType1 and index 2 is CashLessType3.
    return {LoadDecimal(payments, L"CashLessType1"), LoadDecimal(payments, L"CashLessType2"),
            LoadDecimal(payments, L"CashLessType3")};
}

} // namespace tovex
