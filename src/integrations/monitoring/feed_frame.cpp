/*
 * Turns values into text fields, joins them into one checked line, and splits a received line back
 * into fields. The Add methods only collect text; Encode and Decode do the framing, and both use
 * GetCRC on the wide text, not on the code page 866 bytes. Encode therefore computes the check
 * before it converts, and Decode converts before it verifies.
 */
#include "integrations/monitoring/feed_frame.h"

#include "foundation/device_encoding.h"
#include "platform/code_page.h"
#include "platform/exception.h"
#include "platform/format.h"

namespace tovex
{
namespace
{

constexpr wchar_t Separator = L';';
constexpr std::wstring_view CheckMark = L"*";
constexpr std::wstring_view LineEnd = L"\r\n";
// "#CREP;", which every Cash Control frame begins with.
constexpr std::size_t UncheckedPrefix = 6;

} // namespace

std::wstring AmountToStr(double amount)
{
    return Format(L"%.2f", amount);
}

std::wstring QuantityToStr(double quantity)
{
    return Format(L"%.3f", quantity);
}

std::wstring DateToCash(DateTime value)
{
    const DateTimeFields fields = value.Fields();
    return Format(L"%.2d%.2d%.4d%.2d%.2d%.2d", fields.Day, fields.Month, fields.Year, fields.Hour, fields.Minute,
                  fields.Second);
}

std::wstring GetCRC(std::wstring_view text)
{
    unsigned check = 0;
    // For "#CREP;12*" the characters that count are "12*": 31 xor 32 xor 2A, in hexadecimal, gives
    // "29". A text of six characters or fewer gives "00".
    for (std::size_t i = UncheckedPrefix; i < text.size(); ++i)
        check ^= static_cast<unsigned>(text[i]) & 0xFF;
    return Format(L"%.2x", check);
}

void TCashControlFrame::AddInt(int value)
{
    FParams.push_back(std::to_wstring(value));
}

void TCashControlFrame::AddStr(std::wstring_view text)
{
    FParams.push_back(L"\"" + std::wstring(text) + L"\"");
}

void TCashControlFrame::AddSumm(double amount)
{
    FParams.push_back(AmountToStr(amount));
}

void TCashControlFrame::AddQuantity(double quantity)
{
    FParams.push_back(QuantityToStr(quantity));
}

void TCashControlFrame::AddDate(DateTime value)
{
    FParams.push_back(DateToCash(value));
}

Bytes TCashControlFrame::Encode() const
{
    std::wstring line;
    for (std::size_t i = 0; i < FParams.size(); ++i)
    {
        if (i > 0)
            line += Separator;
        line += FParams[i];
    }
    // The mark goes in before the check is computed, because the check covers it too.
    line += CheckMark;
    line += GetCRC(line);
    line += LineEnd;
    return Str1251To866(tovex::Encode(line, Encoding::Windows1251));
}

void TCashControlFrame::Decode(ByteView data)
{
    const std::wstring line = tovex::Decode(Str866To1251(data), Encoding::Windows1251);
    constexpr std::size_t checkAndEnd = 4; // two digits and CR LF
    // The length is tested first, or the subtractions below would wrap around on a line shorter
    // than five characters.
    if (line.size() < checkAndEnd + CheckMark.size() ||
        GetCRC(std::wstring_view(line).substr(0, line.size() - checkAndEnd)) !=
            line.substr(line.size() - checkAndEnd, 2))
        throw Exception(L"Invalid frame CRC.");
    const std::wstring_view fields = std::wstring_view(line).substr(0, line.size() - checkAndEnd - CheckMark.size());
    // The old fields go only after the check has matched, so a rejected line leaves them intact.
    FParams.clear();
    std::size_t start = 0;
    while (true)
    {
        const std::size_t end = fields.find(Separator, start);
        std::wstring_view field = fields.substr(start, end == std::wstring_view::npos ? end : end - start);
        // Undoes AddStr. The size test keeps a field that is a single quote from being taken for a
        // quoted one.
        if (field.size() >= 2 && field.front() == L'"' && field.back() == L'"')
            field = field.substr(1, field.size() - 2);
        FParams.emplace_back(field);
        // The field is stored before this test, so the last one is kept, and empty ones count:
        // "a;;b" gives three fields.
        if (end == std::wstring_view::npos)
            break;
        start = end + 1;
    }
}

} // namespace tovex
