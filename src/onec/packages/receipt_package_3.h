// The receipt package of interface 3.x, which also carries corrections and text documents.
#pragma once

#include "onec/packages/goods_codes.h"
#include "onec/packages/receipt_package.h"

#include <variant>
#include <vector>

namespace tovex
{

struct TFiscalString32 : SaleLine
{
    double TaxSumm = 0;
    std::optional<int> MeasureOfQuantity;
    std::optional<TFractionalQuantity> FractionalQuantity;
    std::optional<TIndustryAttribute> IndustryAttribute;
    std::optional<TGoodCodeData> GoodCodeData;
    Bytes MarkingCode;       // the line's own "MarkingCode"
    Bytes Marking;           // the "MarkingCode" of its "GoodCodeData"
    std::wstring MarkingRaw; // the same, still in Base64
};

struct TBarcode32
{
    std::wstring BarcodeType;
    Bytes Barcode;
};

struct TElectronicPayment
{
    Currency Amount;
    int PaymentMethod = 0;
    std::wstring Identifiers;
    std::wstring AdditionalInformation;
};

using TPosition1C3 = std::variant<TFiscalString32, TNonFiscalString, TBarcode32>;

struct TPositions1C3 : ReceiptPackage
{
    std::wstring SaleAddress;
    std::wstring SaleLocation;
    std::wstring AutomatNumber;
    int TimeZone = 0;
    bool OperationOnline = false;
    bool VATRate20 = false; // a line names the rate "20", which shares its tax number with 18 and 22
    std::optional<TCorrectionData> CorrectionData;
    std::optional<TCustomerDetail> CustomerDetail;
    std::optional<TOperationalAttribute> OperationalAttribute;
    std::optional<TIndustryAttribute> IndustryAttribute;
    std::optional<TElectronicPayment> ElectronicPayment;
    std::vector<TPosition1C3> Positions; // in the order of printing
};

// Names are cut to the item name length when that is above 0. A package with another root element reads as an empty
// one; malformed XML, a missing attribute and a value that does not convert raise.
TPositions1C3 ParsePositions1C3(std::wstring_view xml, PackageKind kind, int itemNameLength);

// The VAT of the taxed lines plus the whole amount of the untaxed ones.
Currency TotalTaxSum(const TPositions1C3& package);

} // namespace tovex
