// What most tests need to say what they expect: money literals, readable failures, exceptions and waiting.
#pragma once

#include "platform/code_page.h"
#include "platform/currency.h"
#include "platform/date_time.h"

#include <functional>
#include <iosfwd>

namespace tovex
{

inline Currency operator""_rub(long double value)
{
    return CheckedCurrency(static_cast<double>(value));
}

inline Currency operator""_rub(unsigned long long value)
{
    return Currency::FromWhole(static_cast<std::int64_t>(value));
}

void PrintTo(Currency value, std::ostream* stream);
void PrintTo(DateTime value, std::ostream* stream);

} // namespace tovex

namespace tovex::test
{

// How long a test waits for something that is sure to come, in milliseconds.
inline constexpr int Patience = 30'000;

// The message of what the action raises; "(no failure)" when it returns.
std::wstring FailureOf(const std::function<void()>& action);

// Whether the condition comes true within Patience of real time. Window messages are dispatched meanwhile.
bool Eventually(const std::function<bool()>& condition);

} // namespace tovex::test
