/*
 * Finds the tax number for the text of a rate in two tables. TaxToInt looks first among the rates
 * that only interface 3 knows and then falls back on TaxToInt22, which raises when its own table
 * has no match either.
 */
#include "onec/packages/tax_numbers.h"

#include "platform/format.h"

#include <algorithm>

namespace tovex
{
namespace
{

struct Rate
{
    std::wstring_view Text;
    int Number;
};

constexpr Rate RatesOfEveryInterface[] = {
    {L"18", TaxNumber::Vat20},          {L"20", TaxNumber::Vat20},
    {L"10", TaxNumber::Vat10},          {L"0", TaxNumber::Vat0},
    {L"none", TaxNumber::None},         {L"18/118", TaxNumber::Vat20Of120},
    {L"20/120", TaxNumber::Vat20Of120}, {L"10/110", TaxNumber::Vat10Of110},
};

constexpr Rate RatesOfInterface3[] = {
    {L"22", TaxNumber::Vat20}, {L"22/122", TaxNumber::Vat20Of120}, {L"5", TaxNumber::Vat5},
    {L"7", TaxNumber::Vat7},   {L"5/105", TaxNumber::Vat5Of105},   {L"7/107", TaxNumber::Vat7Of107},
};

} // namespace

int TaxToInt(std::wstring_view rate)
{
    // The whole text must match, so "20%" is unknown. "7" is found here and gives 8; "10" is not,
    // and gets 2 from the common table.
    const auto row = std::ranges::find(RatesOfInterface3, rate, &Rate::Text);
    return row != std::end(RatesOfInterface3) ? row->Number : TaxToInt22(rate);
}

int TaxToInt22(std::wstring_view rate)
{
    const auto row = std::ranges::find(RatesOfEveryInterface, rate, &Rate::Text);
    if (row == std::end(RatesOfEveryInterface))
        throw Exception(Format(L"Invalid Tax Value: %s", rate));
    return row->Number;
}

} // namespace tovex
