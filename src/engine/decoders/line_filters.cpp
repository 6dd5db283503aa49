/*
 * Turns the bytes of one printed line into wide text, by a route that the format number picks.
 * Lines of the print buffer are decoded first and have their control characters replaced
 * afterwards, in the wide text. Lines of the report buffer are handled as raw bytes: dumped in
 * hexadecimal, or cut, mended and only then decoded. Nothing is kept between calls, so lines can
 * be converted in any order.
 */
#include "engine/decoders/line_filters.h"

#include "foundation/byte_text.h"
#include "foundation/device_encoding.h"
#include "foundation/translation.h"
#include "platform/code_page.h"
#include "platform/format.h"
#include "platform/text.h"

#include <algorithm>

namespace tovex
{
namespace
{

enum PrintLineFormat
{
    AsText = 1,
    WithCodes = 2,
};

enum ReportLineFormat
{
    AsDump = 1,
    Trimmed = 2,
};

enum ControlCharacter : wchar_t
{
    GraphicsMark = 0x08,
    BarcodeMark = 0x09,
    SingleRule = 0x0C,
    FiscalSignMark = 0x0D, // takes three places
    DoubleRule = 0x10,
};

std::wstring MeaningOf(wchar_t control)
{
    switch (control)
    {
    case GraphicsMark:
        return GetRes(L"Графика") + L": ";
    case BarcodeMark:
        return GetRes(L"Штрихкод") + L": ";
    case SingleRule:
        return L"-";
    case DoubleRule:
        return L"=";
    default:
        return {};
    }
}

std::wstring NumberOf(wchar_t control)
{
    return Format(L"#%.2x ", static_cast<int>(control));
}

// Characters from the space upward pass unchanged, and each lower one becomes what the callback
// returns, which may be nothing. Trimming comes last, so it also takes the blank that NumberOf
// leaves after a code at the end of the line.
std::wstring ReplaceControls(std::wstring_view line, std::wstring (*replacement)(wchar_t))
{
    std::wstring text;
    for (const wchar_t character : line)
    {
        if (character >= L' ')
            text += character;
        else
            text += replacement(character);
    }
    return TrimRight(text);
}

std::wstring FilterStringText(std::wstring line)
{
    // This must come before ReplaceControls, which would drop 0x0D as a control without a meaning.
    // Near the end of the line fewer than three characters are replaced, as replace() stops at the
    // end.
    if (const std::size_t mark = line.find(FiscalSignMark); mark != line.npos)
        line.replace(mark, 3, GetRes(L"ФП"));
    return ReplaceControls(line, MeaningOf);
}

std::wstring TrimReportString(ByteView line)
{
    constexpr std::size_t HeaderSize = 6;
    Bytes text = ToBytes(Slice(line, HeaderSize));
    // The two values are matched while the text is still in code page 866; in 1251 the same bytes
    // are Cyrillic letters.
    std::ranges::replace_if(
        text, [](Byte value) { return value == 0xFD || value == 0xFE; }, '=');
    return TrimRight(Decode(Str866To1251(text), Encoding::Windows1251));
}

} // namespace

std::wstring FilterString(ByteView line, int format)
{
    if (format == AsText)
        return FilterStringText(FromAnsi(line));
    if (format == WithCodes)
        return ReplaceControls(FromAnsi(line), NumberOf);
    return FromAnsi(line);
}

std::wstring FilterReportString(ByteView line, int format)
{
    if (format == AsDump)
        return StrToHex(line);
    if (format == Trimmed)
        return TrimReportString(line);
    return FromAnsi(line);
}

} // namespace tovex
