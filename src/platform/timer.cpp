#include "platform/timer.h"

#include "platform/win32.h"

#include <map>
#include <mutex>
#include <utility>

namespace tovex
{
namespace
{

// A timer without a window is known only by its thread and a number.
using TimerKey = std::pair<DWORD, UINT_PTR>;

struct RunningTimers
{
    std::mutex Lock;
    std::map<TimerKey, std::function<void()>> Handlers;
};

RunningTimers& Timers()
{
    static auto& timers = *new RunningTimers; // a host may release its objects after static destructors have run
    return timers;
}

std::function<void()> HandlerOf(TimerKey key)
{
    const std::scoped_lock lock(Timers().Lock);
    const auto found = Timers().Handlers.find(key);
    return found == Timers().Handlers.end() ? nullptr : found->second;
}

void CALLBACK OnTimerMessage(HWND, UINT, UINT_PTR id, DWORD) noexcept
{
    try
    {
        if (const auto handler = HandlerOf({GetCurrentThreadId(), id}))
            handler();
        else
            KillTimer(nullptr, id); // stopped from another thread, which could not do this
    }
    catch (...)
    {
    }
}

} // namespace

Timer::Timer(int intervalMilliseconds, std::function<void()> onTimer)
    : FInterval(intervalMilliseconds), FOnTimer(std::move(onTimer))
{
}

Timer::~Timer()
{
    Stop();
}

void Timer::Start()
{
    if (Running())
        return;
    FThread = GetCurrentThreadId();
    FId = SetTimer(nullptr, 0, FInterval, OnTimerMessage);
    const std::scoped_lock lock(Timers().Lock);
    if (Running())
        Timers().Handlers[{FThread, FId}] = FOnTimer;
}

void Timer::Stop()
{
    if (!Running())
        return;
    if (FThread == GetCurrentThreadId())
        KillTimer(nullptr, FId);
    const std::scoped_lock lock(Timers().Lock);
    Timers().Handlers.erase({FThread, std::exchange(FId, 0)});
}

} // namespace tovex
