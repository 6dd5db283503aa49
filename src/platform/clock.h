// The time of day, elapsed time and waiting, all through one clock that a test can replace.
#pragma once

#include "platform/date_time.h"

#include <cstdint>
#include <stop_token>

namespace tovex
{

class Clock
{
public:
    virtual DateTime Now() = 0;
    virtual std::int64_t TickCount() = 0;
    virtual void Sleep(int milliseconds, const std::stop_token& stop) = 0;

protected:
    ~Clock() = default;
};

Clock& SystemClock();

// Makes the given clock the process's, and returns the one it replaces.
Clock& UseClock(Clock& clock);

// The local date and time.
DateTime Now();

// Milliseconds that never run backwards.
std::int64_t TickCount();

// A stop request ends the wait early. Returns false when there is one.
bool SleepFor(int milliseconds, const std::stop_token& stop = {});

class Deadline
{
public:
    explicit Deadline(std::int64_t milliseconds) : FEnd(TickCount() + milliseconds) {}

    bool Expired() const { return TickCount() >= FEnd; }

private:
    std::int64_t FEnd;
};

} // namespace tovex
