#include "platform/currency.h"

#include "platform/exception.h"
#include "platform/rounding.h"

namespace tovex
{
namespace
{

Currency FromWideUnits(__int128_t units)
{
    if (units != static_cast<std::int64_t>(units))
        throw EConvertError(L"Currency overflow");
    return Currency::FromUnits(static_cast<std::int64_t>(units));
}

} // namespace

std::int64_t Currency::Kopecks() const
{
    return RoundedQuotient(FUnits, UnitsPerKopeck);
}

Currency Currency::operator+(Currency other) const
{
    return FromWideUnits(__int128_t{FUnits} + other.FUnits);
}

Currency Currency::operator-(Currency other) const
{
    return FromWideUnits(__int128_t{FUnits} - other.FUnits);
}

Currency Currency::operator*(std::int64_t factor) const
{
    return FromWideUnits(__int128_t{FUnits} * factor);
}

Currency DoubleToCurrency(double value)
{
    return Currency::FromUnits(TryRoundToEven(value * Currency::UnitsPerWhole).value_or(0));
}

Currency CheckedCurrency(double value)
{
    return Currency::FromUnits(RoundToEven(value * Currency::UnitsPerWhole));
}

} // namespace tovex
