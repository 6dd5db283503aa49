// The steps that the readers of 1C's packages share.
#pragma once

#include "foundation/xml_attributes.h"
#include "onec/packages/receipt_package.h"

namespace tovex
{

// The attributes whose names differ between interfaces 2.2 and 3.x.
struct Vocabulary
{
    std::wstring_view LineSum;
    std::wstring_view LineDiscount;
    std::wstring_view PaymentMethod;
    std::wstring_view CalculationSubject;
    std::wstring_view Rate;
    std::wstring_view LineAgentType;
    std::wstring_view PrePayment;
    std::wstring_view PostPayment;
    std::wstring_view Barter;
    int (*TaxNumberOf)(std::wstring_view rate);
};

inline constexpr Vocabulary Vocabulary22{
    .LineSum = L"SumWithDiscount",
    .LineDiscount = L"DiscountSum",
    .PaymentMethod = L"SignMethodCalculation",
    .CalculationSubject = L"SignCalculationObject",
    .Rate = L"Tax",
    .LineAgentType = L"SignSubjectCalculationAgent",
    .PrePayment = L"AdvancePayment",
    .PostPayment = L"Credit",
    .Barter = L"CashProvision",
    .TaxNumberOf = TaxToInt22,
};

inline constexpr Vocabulary Vocabulary3{
    .LineSum = L"AmountWithDiscount",
    .LineDiscount = L"DiscountAmount",
    .PaymentMethod = L"PaymentMethod",
    .CalculationSubject = L"CalculationSubject",
    .Rate = L"VATRate",
    .LineAgentType = L"CalculationAgent",
    .PrePayment = L"PrePayment",
    .PostPayment = L"PostPayment",
    .Barter = L"Barter",
    .TaxNumberOf = TaxToInt,
};

// Tells a missing attribute from one that holds zero: LoadIfPresent(LoadInteger, element, L"Count").
template <class Value>
std::optional<Value> LoadIfPresent(Value (*load)(XmlElement, std::wstring_view, Attr), XmlElement element,
                                   std::wstring_view name)
{
    return HasAttribute(element, name) ? load(element, name, Attr::Required) : std::optional<Value>();
}

std::wstring NewDocumentId();

// The children of the root, in their order; none when the root is not that of this kind of package.
std::vector<XmlElement> PackageSections(const XmlDocument& document, PackageKind kind);

void LoadCustomer(XmlElement parameters, ReceiptPackage& package);

// Cut to the length when that is above 0.
std::wstring LoadItemName(XmlElement line, int itemNameLength);
// All but the agent and the supplier.
SaleLine LoadSaleLine(XmlElement line, const Vocabulary& names, int itemNameLength);
TNonFiscalString LoadNonFiscalString(XmlElement line);

TPayments LoadPayments(XmlElement payments, const Vocabulary& names, Attr cash, Attr others);
// Of interface 1.7.
std::array<Currency, 3> LoadCashLessTypes(XmlElement payments);

} // namespace tovex
