#include "platform/clock.h"

#include "platform/handle.h"

#include <atomic>

namespace tovex
{
namespace
{

class WindowsClock final : public Clock
{
public:
    DateTime Now() override
    {
        SYSTEMTIME time;
        GetLocalTime(&time);
        return EncodeDateTime(
            {time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond, time.wMilliseconds});
    }

    std::int64_t TickCount() override { return static_cast<std::int64_t>(GetTickCount64()); }

    void Sleep(int milliseconds, const std::stop_token& stop) override
    {
        if (!stop.stop_possible())
            return ::Sleep(milliseconds);
        const Handle stopped = MakeEvent();
        const std::stop_callback wake(stop, [&] { SetEvent(stopped.Get()); });
        WaitForSingleObject(stopped.Get(), milliseconds);
    }
};

constinit WindowsClock RealClock;
constinit std::atomic<Clock*> CurrentClock = &RealClock;

} // namespace

Clock& SystemClock()
{
    return RealClock;
}

Clock& UseClock(Clock& clock)
{
    return *CurrentClock.exchange(&clock);
}

DateTime Now()
{
    return CurrentClock.load()->Now();
}

std::int64_t TickCount()
{
    return CurrentClock.load()->TickCount();
}

bool SleepFor(int milliseconds, const std::stop_token& stop)
{
    if (milliseconds > 0)
        CurrentClock.load()->Sleep(milliseconds, stop);
    return !stop.stop_requested();
}

} // namespace tovex
