// What the receipt packages of interfaces 1.7, 2.2 and 3.x have in common. The fields are named as in interface 3.x;
// where the earlier interfaces have another name, it is given beside the field.
#pragma once

#include "onec/packages/attribute_blocks.h"
#include "onec/packages/tax_numbers.h"

namespace tovex
{

// A text document has the root "Document" in place of "CheckPackage", and its sale lines are passed over.
enum class PackageKind
{
    Receipt,
    TextDocument,
};

// The values of OperationType.
namespace Operation1C
{
enum : int
{
    Sale = 1,
    SaleReturn = 2,
    Purchase = 3,
    PurchaseReturn = 4,
};
} // namespace Operation1C

struct TPayments
{
    Currency Cash;
    Currency ElectronicPayment;
    Currency PrePayment;  // AdvancePayment
    Currency PostPayment; // Credit
    Currency Barter;      // CashProvision

    Currency Total() const { return Cash + ElectronicPayment + PrePayment + PostPayment + Barter; }
};

// A sale line of interfaces 2.2 and 3.x.
struct SaleLine
{
    std::wstring Name;
    double Quantity = 0;
    double PriceWithDiscount = 0;
    double SumWithDiscount = 0;
    double DiscountSum = 0;
    int Department = 0;
    int Tax = 0; // a TaxNumber
    int SignMethodCalculation = 0;
    int SignCalculationObject = 0;
    std::wstring AgentType; // SignSubjectCalculationAgent
    std::optional<TAgentData> AgentData;
    std::optional<TVendorData> VendorData;
    std::wstring CountryOfOrigin;
    std::wstring CustomsDeclaration;
    std::wstring ExciseAmount;
    std::wstring AdditionalAttribute;
    std::wstring MeasurementUnit;
};

struct TNonFiscalString
{
    std::wstring Text;
};

struct ReceiptPackage
{
    std::wstring Id;        // new for every package read: the cloud service knows the document by it
    int OperationType = 0;  // PaymentType; 0 in a package without its root element
    int TaxationSystem = 0; // TaxVariant
    std::wstring CashierName;
    std::wstring CashierINN; // CashierVATIN
    std::wstring CustomerEmail;
    std::wstring CustomerPhone;
    std::wstring CustomerInfo;
    std::wstring CustomerINN;
    std::wstring SenderEmail;
    std::wstring AdditionalAttribute;
    std::wstring AgentType; // AgentSign
    std::optional<TAgentData> AgentData;
    std::optional<TVendorData> VendorData;
    std::optional<TUserAttribute> UserAttribute;
    TPayments Payments;
};

} // namespace tovex
