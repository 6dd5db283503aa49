#include "platform/rounding.h"

#include "platform/exception.h"

#include <cmath>

namespace tovex
{

double ExRound(double value, double step)
{
    const double away = value < 0 ? -1 : 1;
    const double steps = std::trunc((value + away * 1e-8) / step);
    return (std::abs(value / step - steps) > 0.49999999 ? steps + away : steps) * step;
}

std::int64_t Round2(double value)
{
    return RoundToEven(ExRound(value, 1));
}

std::optional<std::int64_t> TryRoundToEven(double value)
{
    // Not nearbyint: the floating-point rounding mode belongs to the host.
    const double rounded = value - std::remainder(value, 1.0);
    if (!(std::abs(rounded) < 0x1p63))
        return std::nullopt;
    return static_cast<std::int64_t>(rounded);
}

std::int64_t RoundToEven(double value)
{
    if (const auto rounded = TryRoundToEven(value))
        return *rounded;
    throw EConvertError(L"Invalid floating point operation");
}

std::int64_t RoundedQuotient(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t rest = std::abs(value % divisor);
    const std::int64_t away = value < 0 ? -1 : 1;
    return value / divisor + (rest >= divisor - rest ? away : 0);
}

} // namespace tovex
