// A correction receipt that consists of totals alone, as FFD 1.05 has it, from the package of any interface.
#pragma once

#include "onec/packages/receipt_package.h"

namespace tovex
{

struct TCheckCorrectionParamsRec
{
    std::wstring Id; // new for every package read: the cloud service knows the document by it
    std::wstring CashierName;
    std::wstring CashierINN; // CashierVATIN
    int OperationType = 0;   // PaymentType
    int TaxationSystem = 0;  // TaxVariant
    std::wstring AdditionalAttribute;
    TCorrectionData CorrectionData;
    Currency Sum;
    TaxSums Taxes;
    TPayments Payments;
};

// Each raises for malformed XML, a missing element or attribute, and a value that does not convert.

// Interface 1.7 gives only payments: the sum is their total, and the three cashless kinds are the electronic payment.
TCheckCorrectionParamsRec ParseCheckCorrection(std::wstring_view xml);
TCheckCorrectionParamsRec ParseCheckCorrection22(std::wstring_view xml);
// The sum and the taxes are added up from the sale lines.
TCheckCorrectionParamsRec ParseCheckCorrection3(std::wstring_view xml);

} // namespace tovex
