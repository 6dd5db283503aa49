// Dates and times as devices send them: binary bytes, the year counted from 2000.
// Bytes that are missing or make no date or time read as the zero date-time.
#pragma once

#include "platform/bytes.h"
#include "platform/date_time.h"

namespace tovex
{

struct TECRDate
{
    Byte Day = 0;
    Byte Month = 0;
    Byte Year = 0;

    bool operator==(const TECRDate&) const = default;
};

struct TECRDateTime
{
    Byte Day = 0;
    Byte Month = 0;
    Byte Year = 0;
    Byte Hour = 0;
    Byte Min = 0;
    Byte Sec = 0;

    bool operator==(const TECRDateTime&) const = default;
};

DateTime ECRDateTimeToDateTime(const TECRDateTime& value);

// Day, month, year.
TECRDate Str2EcrDate(ByteView data, std::size_t offset = 0);
DateTime Str2Date(ByteView data, std::size_t offset = 0);

// Hour, minute, second.
DateTime Str2Time(ByteView data, std::size_t offset = 0);

} // namespace tovex
