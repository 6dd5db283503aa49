// The device's calendar clock, and the ways in which a moment is written on the wire and on paper.
#pragma once

#include "support/simulator/octets.h"

#include <chrono>
#include <optional>

namespace tovex::sim
{

using Moment = std::chrono::local_seconds;

Moment MakeMoment(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0);

// Stands still, at 14 March 2025 10:30:00 unless set, so that answers are the same in every run.
class DeviceClock
{
public:
    Moment Now() const;
    void Set(Moment now);
    void Advance(std::chrono::seconds span) { FSetTo += span; }
    // Takes the computer's local time and runs on from it.
    void FollowComputer();

private:
    Moment FSetTo = MakeMoment(2025, 3, 14, 10, 30);
    std::optional<std::chrono::steady_clock::time_point> FRunningSince;
};

Octets DayMonthYear(Moment moment);
Octets HourMinuteSecond(Moment moment);
// Year, month, day: the fiscal storage's order.
Octets StorageDate(Moment moment);
// Year, month, day, hour, minute.
Octets StorageTime(Moment moment);
// "14.03.25 10:30"
std::string PrintedTime(Moment moment);

} // namespace tovex::sim
