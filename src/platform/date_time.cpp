#include "platform/date_time.h"

#include "platform/exception.h"
#include "platform/format.h"
#include "platform/text.h"
#include "platform/win32.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <oleauto.h>

namespace tovex
{
namespace
{

using namespace std::chrono;

using Instant = sys_time<milliseconds>;

constexpr sys_days Epoch = 1899y / December / 30;
constexpr double MillisecondsPerDay = 86'400'000;
constexpr double FirstDay = (sys_days(1y / January / 1) - Epoch).count();
constexpr double LastDay = (sys_days(9999y / December / 31) - Epoch).count();

// Before the epoch the days count backwards but the fraction still counts forwards: -1.25 is 6 o'clock.
Instant ToInstant(DateTime value)
{
    const double wholeDays = std::trunc(value.Days());
    if (!(wholeDays >= FirstDay && wholeDays <= LastDay))
        return Epoch;
    const milliseconds time(std::llround(std::abs(value.Days() - wholeDays) * MillisecondsPerDay));
    return Epoch + days(static_cast<int>(wholeDays)) + time;
}

DateTime FromInstant(Instant instant)
{
    const sys_days date = floor<days>(instant);
    const auto wholeDays = static_cast<double>((date - Epoch).count());
    const double fraction = static_cast<double>((instant - date).count()) / MillisecondsPerDay;
    return DateTime::FromDays(wholeDays < 0 ? wholeDays - fraction : wholeDays + fraction);
}

milliseconds TimeOfDay(DateTime value)
{
    const Instant instant = ToInstant(value);
    return instant - floor<days>(instant);
}

bool InRange(int value, int first, int last)
{
    return value >= first && value <= last;
}

DateTime Required(std::optional<DateTime> value, const wchar_t* failure)
{
    return value ? *value : throw EConvertError(failure);
}

std::wstring RegionalText(DateTime value, decltype(GetDateFormatW)* format, DWORD flags)
{
    const DateTimeFields fields = value.Fields();
    const SYSTEMTIME time{WORD(fields.Year),   WORD(fields.Month),  0, WORD(fields.Day), WORD(fields.Hour),
                          WORD(fields.Minute), WORD(fields.Second), 0};
    wchar_t text[128] = L"";
    format(LOCALE_USER_DEFAULT, flags, &time, nullptr, text, std::size(text));
    return text;
}

} // namespace

DateTime DateTime::FromUnixSeconds(std::int64_t value)
{
    return FromInstant(sys_seconds(seconds(value)));
}

DateTimeFields DateTime::Fields() const
{
    const year_month_day date(floor<days>(ToInstant(*this)));
    const hh_mm_ss time(TimeOfDay(*this));
    return {static_cast<int>(date.year()),
            static_cast<int>(unsigned{date.month()}),
            static_cast<int>(unsigned{date.day()}),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count()),
            static_cast<int>(time.subseconds().count())};
}

std::int64_t DateTime::UnixSeconds() const
{
    return floor<seconds>(ToInstant(*this)).time_since_epoch().count();
}

DateTime DateTime::DateOnly() const
{
    return FromInstant(floor<days>(ToInstant(*this)));
}

DateTime DateTime::TimeOnly() const
{
    return DateTime().At(*this);
}

DateTime DateTime::At(DateTime time) const
{
    return FromInstant(ToInstant(DateOnly()) + TimeOfDay(time));
}

DateTime DateTime::AddMilliseconds(std::int64_t count) const
{
    return FromInstant(ToInstant(*this) + milliseconds(count));
}

std::int64_t DateTime::MillisecondsSince(DateTime earlier) const
{
    return (ToInstant(*this) - ToInstant(earlier)).count();
}

std::optional<DateTime> TryEncodeDate(int y, int m, int d)
{
    if (!InRange(y, 1, 9999) || !InRange(m, 1, 12) || !InRange(d, 1, 31))
        return std::nullopt;
    const year_month_day date = year(y) / m / d;
    return date.ok() ? std::optional(FromInstant(sys_days(date))) : std::nullopt;
}

std::optional<DateTime> TryEncodeTime(int hour, int minute, int second, int millisecond)
{
    if (!InRange(hour, 0, 23) || !InRange(minute, 0, 59) || !InRange(second, 0, 59) || !InRange(millisecond, 0, 999))
        return std::nullopt;
    return FromInstant(Epoch + hours(hour) + minutes(minute) + seconds(second) + milliseconds(millisecond));
}

std::optional<DateTime> TryEncodeDateTime(const DateTimeFields& fields)
{
    const auto date = TryEncodeDate(fields.Year, fields.Month, fields.Day);
    const auto time = TryEncodeTime(fields.Hour, fields.Minute, fields.Second, fields.Millisecond);
    return date && time ? std::optional(date->At(*time)) : std::nullopt;
}

DateTime EncodeDate(int y, int m, int d)
{
    return Required(TryEncodeDate(y, m, d), L"Invalid argument to date encode");
}

DateTime EncodeTime(int hour, int minute, int second, int millisecond)
{
    return Required(TryEncodeTime(hour, minute, second, millisecond), L"Invalid argument to time encode");
}

DateTime EncodeDateTime(const DateTimeFields& fields)
{
    const DateTime date = EncodeDate(fields.Year, fields.Month, fields.Day);
    return date.At(EncodeTime(fields.Hour, fields.Minute, fields.Second, fields.Millisecond));
}

std::wstring FormatDateTime(std::wstring_view pattern, DateTime value)
{
    const DateTimeFields parts = value.Fields();
    const std::pair<std::wstring_view, int> fields[] = {
        {L"yyyy", parts.Year}, {L"yy", parts.Year % 100}, {L"mm", parts.Month},  {L"dd", parts.Day},
        {L"hh", parts.Hour},   {L"nn", parts.Minute},     {L"ss", parts.Second}, {L"zzz", parts.Millisecond},
    };
    std::wstring text(pattern);
    for (const auto& [name, number] : fields)
        text = ReplaceAll(text, name, Format(L"%.*d", name.size(), number));
    return text;
}

std::wstring DateToStr(DateTime value)
{
    return RegionalText(value, GetDateFormatW, DATE_SHORTDATE);
}

std::wstring TimeToStr(DateTime value)
{
    return RegionalText(value, GetTimeFormatW, 0);
}

std::wstring DateTimeToStr(DateTime value)
{
    return value.TimeOnly().IsZero() ? DateToStr(value) : DateToStr(value) + L" " + TimeToStr(value);
}

std::optional<DateTime> TryStrToTime(std::wstring_view text)
{
    DATE days = 0;
    if (FAILED(VarDateFromStr(std::wstring(text).data(), LOCALE_USER_DEFAULT, VAR_TIMEVALUEONLY, &days)))
        return std::nullopt;
    return DateTime::FromDays(days);
}

std::wstring RegionalTimeSeparator()
{
    wchar_t separator[8] = L":";
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIME, separator, std::size(separator));
    return separator;
}

} // namespace tovex
