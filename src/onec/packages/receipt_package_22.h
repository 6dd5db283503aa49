// The receipt package of interfaces 1.7 and 2.2.
#pragma once

#include "onec/packages/receipt_package.h"

#include <variant>
#include <vector>

namespace tovex
{

// The interface version that selects the layout of 2.2; any other selects that of 1.7.
inline constexpr int BPOVersion22 = 22;

// A sale line of interface 1.7.
struct TFiscalString
{
    std::wstring Name;
    std::wstring Barcode;
    double Quantity = 0;
    double Price = 0;
    double Amount = 0;
    int Tax = 0; // a TaxNumber
    int Department = 0;
};

// All empty for a line without "GoodCodeData".
struct TItemCodeData22
{
    std::wstring StampType;
    std::wstring Stamp;
    std::wstring SerialNumber;
    std::wstring GTIN;
    std::wstring MarkingCode;
    int State = 0;
};

struct TFiscalString22 : SaleLine
{
    TItemCodeData22 ItemCodeData;
};

struct TBarcode
{
    std::wstring BarcodeType;
    std::wstring Barcode;
};

using TPosition1C = std::variant<TFiscalString, TFiscalString22, TNonFiscalString, TBarcode>;

struct TPositions1C : ReceiptPackage
{
    std::wstring AgentPhone;
    std::array<Currency, 3> CashLessTypes; // interface 1.7 has these in place of all payments but the cash
    std::vector<TPosition1C> Positions;    // in the order of printing
};

// Names are cut to the item name length when that is above 0. A package with another root element reads as an empty
// one; malformed XML, a missing attribute and a value that does not convert raise.
TPositions1C ParsePositions1C(std::wstring_view xml, PackageKind kind, int bpoVersion, int itemNameLength);

} // namespace tovex
