#include "foundation/logger.h"

namespace tovex
{
namespace
{

constexpr std::size_t BytesPerLine = 20;

} // namespace

void TLogger::Error(std::wstring_view text, const std::exception& error) const
{
    if (Enabled())
        Error(L"%s (%s)", text, MessageOf(error));
}

void TLogger::WriteMethodValue(std::wstring_view name, DateTime value) const
{
    if (Enabled())
        WriteMethodValue(name, DateTimeToStr(value));
}

void TLogger::WriteSeparator() const
{
    Info(L"------------------------------------------------------------");
}

void TLogger::WriteData(std::wstring_view prefix, ByteView data) const
{
    do
    {
        Debug(L"%s%s", prefix, Slice(data, 0, BytesPerLine));
        data = Slice(data, BytesPerLine);
    } while (!data.empty());
}

} // namespace tovex
