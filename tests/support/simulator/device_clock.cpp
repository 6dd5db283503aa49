/*
 * Keeps the device's time in whole local seconds and writes it out as bytes or text. The clock is
 * a set moment, plus the steady time elapsed since an anchor once it follows the computer. The
 * other forms are built from DayMonthYear and HourMinuteSecond, so a change to their field order
 * reaches the functions that rearrange them.
 */
#include "support/simulator/device_clock.h"

#include <algorithm>
#include <cstdio>

#include <windows.h>

namespace tovex::sim
{

namespace chrono = std::chrono;

Moment MakeMoment(int year, unsigned month, unsigned day, int hour, int minute, int second)
{
    return chrono::local_days(chrono::year(year) / chrono::month(month) / chrono::day(day)) + chrono::hours(hour) +
           chrono::minutes(minute) + chrono::seconds(second);
}

Moment DeviceClock::Now() const
{
    if (!FRunningSince)
        return FSetTo;
    // The steady clock ignores later changes to the computer's time.
    return FSetTo + chrono::floor<chrono::seconds>(chrono::steady_clock::now() - *FRunningSince);
}

void DeviceClock::Set(Moment now)
{
    FSetTo = now;
    // Without a new anchor, the time run before this call would be added to the new setting.
    if (FRunningSince)
        FRunningSince = chrono::steady_clock::now();
}

void DeviceClock::FollowComputer()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    FSetTo = MakeMoment(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
    FRunningSince = chrono::steady_clock::now();
}

Octets DayMonthYear(Moment moment)
{
    const chrono::year_month_day date(chrono::floor<chrono::days>(moment));
    return Octets().U8(unsigned(date.day())).U8(unsigned(date.month())).U8(int(date.year()) % 100);
}

Octets HourMinuteSecond(Moment moment)
{
    const chrono::hh_mm_ss time(moment - chrono::floor<chrono::days>(moment));
    return Octets().U8(time.hours().count()).U8(time.minutes().count()).U8(time.seconds().count());
}

Octets StorageDate(Moment moment)
{
    Octets date = DayMonthYear(moment);
    // 14, 3, 25 becomes 25, 3, 14.
    std::ranges::reverse(date);
    return date;
}

Octets StorageTime(Moment moment)
{
    // Keeps the hour and the minute and drops the second.
    return StorageDate(moment).Add(OctetView(HourMinuteSecond(moment)).first(2));
}

std::string PrintedTime(Moment moment)
{
    const Octets date = DayMonthYear(moment);
    const Octets time = HourMinuteSecond(moment);
    char text[24];
    std::snprintf(text, sizeof text, "%02d.%02d.%02d %02d:%02d", date[0], date[1], date[2], time[0], time[1]);
    return text;
}

} // namespace tovex::sim
