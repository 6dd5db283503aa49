// Dates and times as COM has them: days since 30 December 1899, the fraction being the time of day. No time zone.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovex
{

struct DateTimeFields
{
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Millisecond = 0;
};

class DateTime
{
public:
    // The zero date-time, which also stands for "none".
    constexpr DateTime() = default;

    static constexpr DateTime FromDays(double days) { return DateTime(days); }
    static DateTime FromUnixSeconds(std::int64_t seconds);

    constexpr double Days() const { return FDays; }
    constexpr bool IsZero() const { return FDays == 0; }

    // A value outside the years 1 to 9999, which only a host can bring in, reads as the zero date-time.
    DateTimeFields Fields() const;
    std::int64_t UnixSeconds() const;
    DateTime DateOnly() const;
    DateTime TimeOnly() const;

    // This date at the other value's time of day.
    DateTime At(DateTime time) const;
    DateTime AddMilliseconds(std::int64_t milliseconds) const;
    std::int64_t MillisecondsSince(DateTime earlier) const;

    constexpr auto operator<=>(const DateTime&) const = default;

private:
    explicit constexpr DateTime(double days) : FDays(days) {}

    double FDays = 0;
};

std::optional<DateTime> TryEncodeDate(int year, int month, int day);
std::optional<DateTime> TryEncodeTime(int hour, int minute, int second, int millisecond = 0);
std::optional<DateTime> TryEncodeDateTime(const DateTimeFields& fields);

// These raise EConvertError.
DateTime EncodeDate(int year, int month, int day);
DateTime EncodeTime(int hour, int minute, int second, int millisecond = 0);
DateTime EncodeDateTime(const DateTimeFields& fields);

// The pattern's fields are yyyy, yy, mm, dd, hh, nn (minutes), ss and zzz; everything else stands as it is.
std::wstring FormatDateTime(std::wstring_view pattern, DateTime value);

// In the user's regional form. DateTimeToStr leaves the time out at midnight.
std::wstring DateToStr(DateTime value);
std::wstring TimeToStr(DateTime value);
std::wstring DateTimeToStr(DateTime value);
std::optional<DateTime> TryStrToTime(std::wstring_view text);
std::wstring RegionalTimeSeparator();

} // namespace tovex
