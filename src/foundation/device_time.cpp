#include "foundation/device_time.h"

namespace tovex
{
namespace
{

constexpr int BaseYear = 2000;
constexpr std::size_t FieldSize = 3;

} // namespace

DateTime ECRDateTimeToDateTime(const TECRDateTime& value)
{
    return TryEncodeDateTime({BaseYear + value.Year, value.Month, value.Day, value.Hour, value.Min, value.Sec})
        .value_or(DateTime());
}

TECRDate Str2EcrDate(ByteView data, std::size_t offset)
{
    const ByteView field = Slice(data, offset, FieldSize);
    return field.size() == FieldSize ? TECRDate{field[0], field[1], field[2]} : TECRDate{};
}

DateTime Str2Date(ByteView data, std::size_t offset)
{
    const TECRDate date = Str2EcrDate(data, offset);
    return ECRDateTimeToDateTime({date.Day, date.Month, date.Year});
}

DateTime Str2Time(ByteView data, std::size_t offset)
{
    const ByteView field = Slice(data, offset, FieldSize);
    return field.size() == FieldSize ? TryEncodeTime(field[0], field[1], field[2]).value_or(DateTime()) : DateTime();
}

} // namespace tovex
