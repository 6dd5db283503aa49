#include "foundation/device_encoding.h"

#include "platform/code_page.h"
#include "platform/text.h"
#include "platform/win32.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tovex
{
namespace
{

constexpr Byte Unmapped = '?';

struct Letter
{
    wchar_t Character;
    Byte Code;
};

// Capital and small Armenian letters take turns.
constexpr Byte FirstArmenianCode = 0xB2;
constexpr Byte FirstArmenianSpareCode = 0xA0;

constexpr Letter ArmenianWrittenSigns[] = {
    {0x0559, 0x00}, {0x055A, 0x60}, {0x055B, 0x00}, {0x055C, 0xAF}, {0x055D, 0xAA},
    {0x055E, 0xB1}, {0x055F, 0x00}, {0x0587, 0xA8}, {0x0589, 0x3A}, {0x058A, 0x00},
};

constexpr Letter ArmenianReadSigns[] = {{0x0535, 0xA5}, {0x00B0, 0xB0}, {0x055E, 0xB1}, {0x0557, 0xFE}, {0x0587, 0xFF}};

constexpr Byte FirstRussianCode = 0xC0;

constexpr Letter KazakhLetters[] = {
    {L'Ё', 0xA8}, {L'Ђ', 0x80}, {L'Ѓ', 0x81}, {L'Љ', 0x8A}, {L'Њ', 0x8C}, {L'ё', 0xB8}, {L'ѓ', 0x83},
    {L'љ', 0x9A}, {L'Ғ', 0xAA}, {L'ғ', 0xBA}, {L'Җ', 0xA0}, {L'Қ', 0x8D}, {L'қ', 0x9D}, {L'Ң', 0xBD},
    {L'ң', 0xBE}, {L'Ү', 0xAF}, {L'ү', 0xBF}, {L'Ұ', 0xA1}, {L'ұ', 0xA2}, {L'Һ', 0x8E}, {L'һ', 0x9E},
    {L'Ә', 0xA3}, {L'ә', 0xBC}, {L'Ө', 0xA5}, {L'ө', 0xB4}, {L'№', 0xB9},
};

// Cyrillic letters that are printed as Latin ones.
constexpr Letter KazakhWrittenOnly[] = {
    {L'Ѕ', 0x53}, {L'І', 0x49}, {L'Ј', 0x50}, {L'ѕ', 0x73}, {L'і', 0x69}, {L'ј', 0x6A},
};

constexpr Letter KazakhReadOnly[] = {{L'Ғ', 0x9C}};

constexpr Letter TurkmenLetters[] = {
    {L'Ç', 0x80}, {L'ç', 0x81}, {L'Ğ', 0x84}, {L'ğ', 0x85}, {L'Ä', 0x86}, {L'ä', 0x87},
    {L'Ž', 0x8C}, {L'ž', 0x8D}, {L'Ň', 0x8E}, {L'ň', 0x8F}, {L'Ö', 0x9C}, {L'ö', 0x9D},
    {L'Ü', 0x9E}, {L'ü', 0x9F}, {L'Ý', 0xA1}, {L'ý', 0xA2}, {L'Ş', 0xBD}, {L'ş', 0xBE},
};

// Signs of code page 1251 that get a stand-in in code page 866.
constexpr Letter DosStandIns[] = {{L'‚', ','}, {L'’', ','}, {L'Ѕ', 'j'}, {L'ѕ', 's'}};

bool IsWithin(wchar_t character, wchar_t first, wchar_t last)
{
    return character >= first && character <= last;
}

std::optional<Byte> FindCode(std::span<const Letter> table, wchar_t character)
{
    const auto row = std::ranges::find(table, character, &Letter::Character);
    return row == table.end() ? std::nullopt : std::optional(row->Code);
}

std::optional<wchar_t> FindCharacter(std::span<const Letter> table, Byte code)
{
    const auto row = std::ranges::find(table, code, &Letter::Code);
    return row == table.end() ? std::nullopt : std::optional(row->Character);
}

// The system's own conversion would put a similar character in place of a missing one.
template <Encoding Page>
Byte ExactCode(wchar_t character)
{
    static const auto letters = [] {
        std::array<Letter, 256> table;
        for (std::size_t index = 0; index < table.size(); ++index)
        {
            const Byte code = static_cast<Byte>(index);
            table[index] = {Decode({&code, 1}, Page)[0], code};
        }
        return table;
    }();
    return FindCode(letters, character).value_or(Unmapped);
}

Byte LowByte(wchar_t character)
{
    return static_cast<Byte>(character);
}

Byte ToArmenian(wchar_t character)
{
    if (IsWithin(character, L'Ա', L'Ֆ'))
        return static_cast<Byte>(FirstArmenianCode + 2 * (character - L'Ա'));
    if (IsWithin(character, L'ա', L'ֆ'))
        return static_cast<Byte>(FirstArmenianCode + 2 * (character - L'ա') + 1);
    if (IsWithin(character, 0x0530, 0x058F))
        return FindCode(ArmenianWrittenSigns, character).value_or(Unmapped);
    return LowByte(character);
}

wchar_t FromArmenian(Byte code)
{
    if (const auto sign = FindCharacter(ArmenianReadSigns, code))
        return *sign;
    if (code >= FirstArmenianCode)
        return static_cast<wchar_t>((code % 2 == 0 ? L'Ա' : L'ա') + (code - FirstArmenianCode) / 2);
    if (code >= FirstArmenianSpareCode)
        return static_cast<wchar_t>(L'Ա' + code - FirstArmenianSpareCode);
    return code;
}

Byte ToKazakh(wchar_t character)
{
    if (IsWithin(character, L'А', L'я'))
        return static_cast<Byte>(FirstRussianCode + character - L'А');
    if (const auto code = FindCode(KazakhLetters, character))
        return *code;
    if (IsWithin(character, 0x0400, 0x04EF))
        return FindCode(KazakhWrittenOnly, character).value_or(Unmapped);
    return LowByte(character);
}

wchar_t FromKazakh(Byte code)
{
    if (code < 0x80)
        return code;
    if (code >= FirstRussianCode)
        return static_cast<wchar_t>(L'А' + code - FirstRussianCode);
    return FindCharacter(KazakhLetters, code).value_or(FindCharacter(KazakhReadOnly, code).value_or(Unmapped));
}

Byte ToTurkmen(wchar_t character)
{
    const auto code = FindCode(TurkmenLetters, character);
    return code ? *code : ToAnsi({&character, 1}).front();
}

wchar_t FromTurkmen(Byte code)
{
    return FindCharacter(TurkmenLetters, code).value_or(code);
}

Byte ToDos(wchar_t character)
{
    return FindCode(DosStandIns, character).value_or(ExactCode<Encoding::Dos866>(character));
}

Bytes EncodeEach(std::wstring_view text, Byte (*encode)(wchar_t))
{
    Bytes data(text.size());
    std::ranges::transform(text, data.begin(), encode);
    return data;
}

std::wstring DecodeEach(ByteView data, wchar_t (*decode)(Byte))
{
    std::wstring text(data.size(), L'\0');
    std::ranges::transform(data, text.begin(), decode);
    return text;
}

bool IsCombiningMark(wchar_t character)
{
    return IsWithin(character, 0x0300, 0x036F);
}

// Joins letters with their marks, as in a "й" that came from a Mac, and drops the marks that are left.
std::wstring Composed(const std::wstring& text)
{
    if (std::ranges::none_of(text, IsCombiningMark))
        return text;
    constexpr std::size_t MaxGrowth = 3;
    std::wstring composed(MaxGrowth * text.size(), L'\0');
    const int length = NormalizeString(NormalizationC, text.data(), static_cast<int>(text.size()), composed.data(),
                                       static_cast<int>(composed.size()));
    composed = length > 0 ? composed.substr(0, length) : text;
    std::erase_if(composed, IsCombiningMark);
    return composed;
}

} // namespace

Bytes EncodeDeviceText(std::wstring_view text, DeviceCodePage codePage)
{
    switch (codePage)
    {
    case DeviceCodePage::Russian:
        return EncodeEach(Composed(UpToZero(text)), ExactCode<Encoding::Windows1251>);
    case DeviceCodePage::ArmenianUnicode:
        return EncodeEach(text, ToArmenian);
    case DeviceCodePage::ArmenianAnsi:
        return EncodeEach(text, LowByte);
    case DeviceCodePage::KazakhUnicode:
        return EncodeEach(text, ToKazakh);
    case DeviceCodePage::TurkmenUnicode:
        return EncodeEach(text, ToTurkmen);
    default:
        return ToAnsi(text);
    }
}

std::wstring DecodeDeviceText(ByteView data, DeviceCodePage codePage)
{
    switch (codePage)
    {
    case DeviceCodePage::Russian:
        return UpToZero(Decode(data, Encoding::Windows1251));
    case DeviceCodePage::ArmenianUnicode:
        return DecodeEach(data, FromArmenian);
    case DeviceCodePage::KazakhUnicode:
        return DecodeEach(data, FromKazakh);
    case DeviceCodePage::TurkmenUnicode:
        return DecodeEach(data, FromTurkmen);
    default:
        return FromAnsi(data);
    }
}

Bytes Str866To1251(ByteView data)
{
    return EncodeEach(Decode(data, Encoding::Dos866), ExactCode<Encoding::Windows1251>);
}

Bytes Str1251To866(ByteView data)
{
    return EncodeEach(Decode(data, Encoding::Windows1251), ToDos);
}

} // namespace tovex
