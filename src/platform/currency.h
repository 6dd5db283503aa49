// Money: a 64-bit count of ten-thousandths, as in COM's CY. Arithmetic is exact or raises.
#pragma once

#include <compare>
#include <cstdint>

namespace tovex
{

class Currency
{
public:
    static constexpr int Decimals = 4;
    static constexpr std::int64_t UnitsPerWhole = 10'000;
    static constexpr std::int64_t UnitsPerKopeck = 100;

    constexpr Currency() = default;

    static constexpr Currency FromUnits(std::int64_t units) { return Currency(units); }
    static Currency FromWhole(std::int64_t whole) { return Currency(UnitsPerWhole) * whole; }
    static Currency FromKopecks(std::int64_t kopecks) { return Currency(UnitsPerKopeck) * kopecks; }

    constexpr std::int64_t Units() const { return FUnits; }
    constexpr double ToDouble() const { return static_cast<double>(FUnits) / UnitsPerWhole; }
    constexpr bool IsZero() const { return FUnits == 0; }
    constexpr bool IsNegative() const { return FUnits < 0; }

    // Half a kopeck rounds away from zero.
    std::int64_t Kopecks() const;

    Currency operator+(Currency other) const;
    Currency operator-(Currency other) const;
    Currency operator*(std::int64_t factor) const;
    Currency operator*(double) const = delete; // name the rounding: DoubleToCurrency, ExRound
    Currency operator*(int factor) const { return *this * std::int64_t{factor}; }
    Currency operator-() const { return Currency() - *this; }
    Currency& operator+=(Currency other) { return *this = *this + other; }
    Currency& operator-=(Currency other) { return *this = *this - other; }

    constexpr auto operator<=>(const Currency&) const = default;

private:
    explicit constexpr Currency(std::int64_t units) : FUnits(units) {}

    std::int64_t FUnits = 0;
};

// To the nearest ten-thousandth, ties to even; 0 for a value that money cannot hold.
Currency DoubleToCurrency(double value);

// The same rounding for an amount on its way to a device, where 0 would be a wrong sum: raises EConvertError instead.
Currency CheckedCurrency(double value);

} // namespace tovex
