// VAT rates: the numbers by which a device knows them, and the texts by which 1C does.
#pragma once

#include "platform/currency.h"

#include <array>
#include <string_view>

namespace tovex
{

namespace TaxNumber
{
enum : int
{
    Vat20 = 1, // the standard rate: 18, 20 or 22 %
    Vat10 = 2,
    Vat0 = 3,
    None = 4,
    Vat20Of120 = 5, // the standard rate, taken out of an amount that includes it
    Vat10Of110 = 6,
    Vat5 = 7,
    Vat7 = 8,
    Vat5Of105 = 9,
    Vat7Of107 = 10,
    Last = Vat7Of107,
};
} // namespace TaxNumber

// An amount for each tax number.
class TaxSums
{
public:
    Currency& operator[](int taxNumber) { return FSums.at(static_cast<std::size_t>(taxNumber - 1)); }
    Currency operator[](int taxNumber) const { return FSums.at(static_cast<std::size_t>(taxNumber - 1)); }

private:
    std::array<Currency, TaxNumber::Last> FSums;
};

// The tax number of a rate such as "20/120"; raises for an unknown one. Interfaces 1.7 and 2.2 know neither 22 % nor
// the rates of 5 and 7 %.
int TaxToInt(std::wstring_view rate);
int TaxToInt22(std::wstring_view rate);

} // namespace tovex
