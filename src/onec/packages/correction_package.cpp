/*
 * Turns the correction packages of three interfaces into one record of totals. Every parser takes
 * the same path: parse the text, require the root, give the record a new id, then require the
 * child nodes and copy their attributes. The first missing node throws, so a caller gets a filled
 * record or an exception, not half of one. The parsers differ mainly in where the sum comes from:
 * the payments, a ready-made attribute or the sale lines.
 */
#include "onec/packages/correction_package.h"

#include "onec/packages/package_reader.h"
#include "platform/format.h"

#include <numeric>

namespace tovex
{
namespace
{

// Callers rely on this not returning: they use the tested element right after the check, so every
// path through here must throw.
[[noreturn]] void RaiseMissingNode(std::wstring_view name)
{
    throw Exception(Format(L"Error XML %s node ", name));
}

// Its absence is reported under one name, whatever the interface calls the root.
XmlElement RequiredRoot(const XmlDocument& document, std::wstring_view name)
{
    const XmlElement root = document.Root(name);
    if (!root)
        RaiseMissingNode(L"CheckCorrectionPackage");
    return root;
}

// Tests the element before handing it on, so callers can read from the result without a check of
// their own. The message carries the child's own name.
XmlElement RequiredChild(XmlElement parent, std::wstring_view name)
{
    const XmlElement child = parent.Child(name);
    if (!child)
        RaiseMissingNode(name);
    return child;
}

// The rates of 18 and 20 % share a column, so only one of the two may have a sum.
Currency LoadStandardRateSum(XmlElement parameters, std::wstring_view name18, std::wstring_view name20)
{
    const Currency sum18 = LoadDecimal(parameters, name18);
    const Currency sum20 = LoadDecimal(parameters, name20);
    // Zero counts as no sum: 18.00 with 0 passes and gives 18.00, two zeros give 0, and 18.00 with
    // 20.00 throws. Past this check at most one term is non-zero, so the addition below just picks
    // it.
    if (!sum18.IsZero() && !sum20.IsZero())
        throw Exception(L"Error in tax sums");
    return sum18 + sum20;
}

// The pairs 18/20 and 118/120 fold into one slot each; the other attributes map one to one.
TaxSums LoadTaxSums22(XmlElement parameters)
{
    TaxSums sums;
    sums[TaxNumber::Vat20] = LoadStandardRateSum(parameters, L"SumTAX18", L"SumTAX20");
    sums[TaxNumber::Vat20Of120] = LoadStandardRateSum(parameters, L"SumTAX118", L"SumTAX120");
    sums[TaxNumber::Vat10] = LoadDecimal(parameters, L"SumTAX10");
    sums[TaxNumber::Vat0] = LoadDecimal(parameters, L"SumTAX0");
    sums[TaxNumber::None] = LoadDecimal(parameters, L"SumTAXNone");
    sums[TaxNumber::Vat10Of110] = LoadDecimal(parameters, L"SumTAX110");
    return sums;
}

// Adds to running totals, so the record must start with zero sums. A line of 120.00 whose rate
// maps to Vat20, with a VATAmount of 20.00, followed by a line of 50.00 without tax, ends as Sum
// 170.00, Taxes[Vat20] 20.00 and Taxes[None] 50.00.
void AddLine(XmlElement line, TCheckCorrectionParamsRec& correction)
{
    // A line must be whole, although only its amounts are kept.
    LoadString(line, L"Name", Attr::Required);
    LoadDecimal(line, L"Quantity", Attr::Required);
    LoadDecimal(line, L"PriceWithDiscount", Attr::Required);

    const Currency amount = LoadDecimal(line, Vocabulary3.LineSum, Attr::Required);
    const int tax = TaxToInt(LoadString(line, Vocabulary3.Rate, Attr::Required));
    correction.Sum += amount;
    // The slot for no tax collects the full line amount, the others collect the tax itself.
    // VATAmount is not read for a line without tax, so such a line may leave it out.
    correction.Taxes[tax] += tax == TaxNumber::None ? amount : LoadDecimal(line, L"VATAmount", Attr::Required);
}

} // namespace

TCheckCorrectionParamsRec ParseCheckCorrection(std::wstring_view xml)
{
    const XmlDocument document = XmlDocument::Parse(xml);
    const XmlElement root = RequiredRoot(document, L"CheckCorrectionPackage");
    TCheckCorrectionParamsRec correction{.Id = NewDocumentId()};

    const XmlElement parameters = RequiredChild(root, L"Parameters");
    correction.OperationType = LoadInteger(parameters, L"PaymentType", Attr::Required);
    correction.TaxationSystem = LoadInteger(parameters, L"TaxVariant", Attr::Required);

    const XmlElement payments = RequiredChild(root, L"Payments");
    correction.Payments.Cash = LoadDecimal(payments, L"Cash");
    const auto cashless = LoadCashLessTypes(payments);
    correction.Payments.ElectronicPayment = std::accumulate(cashless.begin(), cashless.end(), Currency());
    // Must follow both payment assignments, because Total() reads them. Cash of 100.00 with
    // cashless sums of 30.00, 20.00 and 0 gives an electronic payment of 50.00 and a sum of
    // 150.00.
    correction.Sum = correction.Payments.Total();
    return correction;
}

TCheckCorrectionParamsRec ParseCheckCorrection22(std::wstring_view xml)
{
    const XmlDocument document = XmlDocument::Parse(xml);
    const XmlElement root = RequiredRoot(document, L"CheckCorrectionPackage");
    TCheckCorrectionParamsRec correction{.Id = NewDocumentId()};

    const XmlElement parameters = RequiredChild(root, L"Parameters");
    correction.CashierName = LoadString(parameters, L"CashierName", Attr::Required);
    correction.CashierINN = LoadString(parameters, L"CashierVATIN");
    correction.CorrectionData.Type = LoadInteger(parameters, L"CorrectionType", Attr::Required);
    correction.TaxationSystem = LoadInteger(parameters, L"TaxVariant", Attr::Required);
    correction.OperationType = LoadInteger(parameters, L"PaymentType", Attr::Required);
    correction.CorrectionData.Description = LoadString(parameters, L"CorrectionBaseName");
    correction.CorrectionData.Number = LoadString(parameters, L"CorrectionBaseNumber");
    correction.CorrectionData.Date = LoadDateTime(parameters, L"CorrectionBaseDate");
    correction.Sum = LoadDecimal(parameters, L"Sum", Attr::Required);
    correction.Taxes = LoadTaxSums22(parameters);

    // Each kind of payment must be present here, even when it is zero, while interface 3 lets them
    // be left out.
    correction.Payments = LoadPayments(RequiredChild(root, L"Payments"), Vocabulary22, Attr::Required, Attr::Required);
    return correction;
}

TCheckCorrectionParamsRec ParseCheckCorrection3(std::wstring_view xml)
{
    const XmlDocument document = XmlDocument::Parse(xml);
    const XmlElement root = RequiredRoot(document, L"CheckPackage");
    TCheckCorrectionParamsRec correction{.Id = NewDocumentId()};

    const XmlElement parameters = RequiredChild(root, L"Parameters");
    correction.CashierName = LoadString(parameters, L"CashierName", Attr::Required);
    correction.TaxationSystem = LoadInteger(parameters, L"TaxationSystem", Attr::Required);
    correction.OperationType = LoadInteger(parameters, L"OperationType", Attr::Required);
    correction.AdditionalAttribute = LoadString(parameters, L"AdditionalAttribute");
    const auto basis = LoadCorrectionData(parameters, Attr::Required);
    // The basis is an optional value, and dereferencing an empty one is undefined, so its absence
    // is reported against the node that was searched.
    if (!basis)
        RaiseMissingNode(L"Parameters");
    correction.CorrectionData = *basis;

    const auto lines = RequiredChild(root, L"Positions").Children(L"FiscalString");
    // Without this check a package with no sale lines would pass as a correction with a zero sum.
    if (lines.empty())
        RaiseMissingNode(L"FiscalString");
    for (const XmlElement line : lines)
        AddLine(line, correction);

    correction.Payments = LoadPayments(RequiredChild(root, L"Payments"), Vocabulary3, Attr::Optional, Attr::Optional);
    return correction;
}

} // namespace tovex
