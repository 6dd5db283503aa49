/*
 * Checks how dates and times are encoded, formatted and parsed, and how waits and timers behave
 * across threads. Dates are compared as counts of days from 30 December 1899 or as formatted text.
 * The thread tests lean on destruction order: a jthread asks its thread to stop and joins it when
 * it is destroyed, so what the thread refers to has to be declared before it.
 */
#include "platform/clock.h"
#include "platform/timer.h"
#include "support/checks.h"

#include <cmath>
#include <gtest/gtest.h>
#include <thread>

namespace tovex::test
{
namespace
{

constexpr std::wstring_view Full = L"yyyy-mm-dd hh:nn:ss.zzz";

TEST(Time, CountsDaysAsComDoes)
{
    EXPECT_EQ(EncodeDate(1899, 12, 30).Days(), 0);
    // 18 hours are three quarters of a day, hence the fraction .75.
    EXPECT_EQ(EncodeDateTime({2024, 2, 29, 18}).Days(), 45351.75);
    // Before day zero the fraction still counts forward within its day: -1.25 is one day back and
    // then 6 hours on, not 30 hours back.
    EXPECT_EQ(FormatDateTime(Full, DateTime::FromDays(-1.25)), L"1899-12-29 06:00:00.000");
    // The time is rounded to whole milliseconds, so the last few microseconds before midnight
    // carry over into the next day, here also into the next month.
    EXPECT_EQ(FormatDateTime(Full, DateTime::FromDays(45351.9999999999)), L"2024-03-01 00:00:00.000");
    EXPECT_EQ(FormatDateTime(Full, DateTime::FromDays(NAN)), L"1899-12-30 00:00:00.000");
    EXPECT_EQ(FormatDateTime(L"dd.mm.yy", DateTime::FromUnixSeconds(4'000'000'000)), L"02.10.96");
    EXPECT_EQ(EncodeDateTime({1970, 1, 2, 0, 0, 1}).UnixSeconds(), 86'401);
}

TEST(Time, RefusesWhatTheCalendarLacks)
{
    // 257 is there because it would turn into a valid 1 if a month or day were narrowed to one
    // byte before the check.
    for (const DateTimeFields& fields : {DateTimeFields{2023, 2, 29},
                                         {1900, 2, 29},
                                         {2024, 257, 1},
                                         {0, 1, 1},
                                         {2024, 1, 257},
                                         {2024, 1, 1, 24},
                                         {2024, 1, 1, 0, 60}})
        EXPECT_EQ(TryEncodeDateTime(fields), std::nullopt);
}

TEST(Time, RegionalTextsGoBothWays)
{
    const DateTime date = EncodeDate(2024, 3, 5);
    EXPECT_EQ(DateTimeToStr(date), L"05.03.2024");
    EXPECT_EQ(DateTimeToStr(date.At(EncodeTime(14, 7, 9))), L"05.03.2024 14:07:09");
    EXPECT_EQ(FormatDateTime(L"hhnnss", TryStrToTime(L"14:07:09").value()), L"140709");
    EXPECT_EQ(TryStrToTime(L"полдень"), std::nullopt);
}

TEST(Time, AStopRequestEndsAWait)
{
    bool sleptOut = true;
    // The temporary thread is destroyed at the end of this statement, which requests the stop and
    // joins, so the result can be read on the next line.
    std::jthread([&](std::stop_token stop) { sleptOut = SleepFor(3'600'000, stop); });
    EXPECT_FALSE(sleptOut);
}

TEST(Time, AWaiterMayLeaveWhileItsStopCallbackStillRuns)
{
    for (int round = 0; round < 20; ++round)
    {
        std::atomic<bool> waiting = false;
        const std::jthread worker([&](std::stop_token stop) {
            const std::stop_callback slow(stop, [] { SleepFor(1); });
            // The flag is set only after the callback is registered, so the stop at the end of the
            // round finds it. The callback then runs on the stopping thread while the worker may
            // already be leaving, and its destructor has to wait for it.
            waiting = true;
            while (!stop.stop_requested())
                std::this_thread::yield();
        });
        ASSERT_TRUE(Eventually([&] { return waiting.load(); }));
    }
}

TEST(Time, ATimerOutlivesAThrowingHandlerAndFallsSilentWhenStopped)
{
    int fired = 0;
    int firedAfterStop = 0;
    Timer stopped(1, [&] { ++firedAfterStop; });
    // The handler throws on each call, so a count of three shows that an exception does not end
    // the timer.
    Timer running(10, [&] { throw ++fired; });
    stopped.Start();
    running.Start();
    stopped.Stop();
    EXPECT_TRUE(Eventually([&] { return fired >= 3; }));
    // The stopped timer has the shorter interval, so it would have fired by now if Stop had not
    // silenced it.
    EXPECT_EQ(firedAfterStop, 0);
}

} // namespace
} // namespace tovex::test
