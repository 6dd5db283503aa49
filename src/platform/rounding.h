// The three ways in which the driver rounds. Which one applies where is part of what hosts and devices see.
#pragma once

#include <cstdint>
#include <optional>

namespace tovex
{

// To a whole multiple of the step, halves away from zero. A value within 1e-8 of a half counts as the half, which
// absorbs the binary error of amounts such as 1.005.
double ExRound(double value, double step);

// ExRound to a whole number. Raises EConvertError when the result does not fit 64 bits.
std::int64_t Round2(double value);

// To the nearest whole number, ties to the even neighbour; nothing when the result does not fit 64 bits.
std::optional<std::int64_t> TryRoundToEven(double value);
std::int64_t RoundToEven(double value);

// The exact decimal rounding of a scaled integer: value / divisor, halves away from zero.
std::int64_t RoundedQuotient(std::int64_t value, std::int64_t divisor);

} // namespace tovex
