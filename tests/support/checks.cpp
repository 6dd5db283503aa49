/*
 * Prints money and dates readably in GoogleTest's messages, captures an action's failure as text,
 * and polls for a condition.
 */
#include "support/checks.h"

#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/win32.h"

#include <ostream>

namespace tovex
{

void PrintTo(Currency value, std::ostream* stream)
{
    *stream << ToUtf8(DecimalToString(value));
}

void PrintTo(DateTime value, std::ostream* stream)
{
    *stream << ToUtf8(FormatDateTime(L"yyyy-mm-dd hh:nn:ss.zzz", value));
}

} // namespace tovex

namespace tovex::test
{

std::wstring FailureOf(const std::function<void()>& action)
{
    try
    {
        action();
        return L"(no failure)";
    }
    catch (const std::exception& error)
    {
        return MessageOf(error);
    }
}

bool Eventually(const std::function<bool()>& condition)
{
    // Taken from the system clock, so that a fake clock moved forward cannot cut the wait short.
    const std::int64_t end = SystemClock().TickCount() + Patience;
    while (!condition())
    {
        if (SystemClock().TickCount() > end)
            return false;
        // A condition that depends on a window of this thread could not come true while its
        // messages lie undispatched.
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
            DispatchMessageW(&message);
        SystemClock().Sleep(5, {});
    }
    return true;
}

} // namespace tovex::test
