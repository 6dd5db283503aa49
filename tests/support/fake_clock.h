// A clock for tests that would otherwise sleep.
#pragma once

#include "platform/clock.h"

#include <atomic>

namespace tovex::test
{

// The process's clock while it lives. Time runs as usual, so real time-outs still end, but a wait returns at once and
// moves the time forward by its length. A worker's wait, which is one that can be stopped, first lets a moment really
// pass, so that polling threads do not spin.
class FakeClock final : public Clock
{
public:
    FakeClock();
    explicit FakeClock(DateTime now);
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;
    ~FakeClock();

    void Advance(std::int64_t milliseconds) { FSkipped += milliseconds; }
    std::int64_t SleptMilliseconds() const { return FSlept; }

    DateTime Now() override;
    std::int64_t TickCount() override;
    void Sleep(int milliseconds, const std::stop_token& stop) override;

private:
    DateTime FStart;
    std::int64_t FStartTicks;
    std::atomic<std::int64_t> FSkipped = 0;
    std::atomic<std::int64_t> FSlept = 0;
    Clock& FReplaced;
};

} // namespace tovex::test
