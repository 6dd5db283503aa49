/*
 * Derives both the date and the tick count from the system clock plus the time skipped, so they
 * move together.
 */
#include "support/fake_clock.h"

namespace tovex::test
{

FakeClock::FakeClock() : FakeClock(SystemClock().Now()) {}

// The clock is installed last, when its other fields are set. Nested fakes must end in reverse
// order.
FakeClock::FakeClock(DateTime now) : FStart(now), FStartTicks(SystemClock().TickCount()), FReplaced(UseClock(*this)) {}

FakeClock::~FakeClock()
{
    UseClock(FReplaced);
}

DateTime FakeClock::Now()
{
    return FStart.AddMilliseconds(TickCount() - FStartTicks);
}

std::int64_t FakeClock::TickCount()
{
    return SystemClock().TickCount() + FSkipped;
}

void FakeClock::Sleep(int milliseconds, const std::stop_token& stop)
{
    constexpr int Moment = 5;
    if (stop.stop_possible())
        SystemClock().Sleep(Moment, stop);
    FSlept += milliseconds;
    Advance(milliseconds);
}

} // namespace tovex::test
