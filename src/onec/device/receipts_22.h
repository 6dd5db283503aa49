// The receipt of interfaces 1.7 and 2.2 from 1C's package, and the texts that its printed lines use.
#pragma once

#include "onec/device/device.h"
#include "onec/packages/receipt_package_22.h"

namespace tovex
{

// What a receipt gives back to 1C.
struct TProcessedCheck
{
    int CheckNumber = 0; // the storage's document number of the receipt
    int SessionNumber = 0;
    std::wstring FiscalSign;
    std::wstring AddressSiteInspections;
};

// One item operation of a receipt and the tags that go with it. Total is the sum after the discount; the discount
// is negative for a surcharge.
struct TFiscalLine22
{
    std::wstring Name;
    double Quantity = 0;
    double Price = 0;
    double Total = 0;
    double Discount = 0;
    int Department = 0;
    int Tax = 0;
    TItemCodeData22 ItemCodeData;
    std::optional<TAgentData> AgentData;
    std::optional<TVendorData> VendorData;
    std::wstring AgentType;
    int SignMethodCalculation = 4; // full settlement
    int SignCalculationObject = 1; // goods
    std::wstring CountryOfOrigin;
    std::wstring CustomsDeclaration;
    std::wstring ExciseAmount;
    std::wstring AdditionalAttribute;
    std::wstring MeasurementUnit;
};

// The printed names of a payment method (tag 1214) and of an item kind (tag 1212); "НЕИЗВ." for an unknown one.
std::wstring PaymentTypeSignToStr(int sign);
std::wstring PaymentItemSignToStr(int sign);

} // namespace tovex
