#include "foundation/byte_text.h"

#include "platform/numbers.h"
#include "platform/text.h"

#include <utility>

namespace tovex
{
namespace
{

constexpr int NoDigit = -1;

int HexDigit(wchar_t character)
{
    if (character >= L'0' && character <= L'9')
        return character - L'0';
    if (character >= L'A' && character <= L'F')
        return character - L'A' + 10;
    if (character >= L'a' && character <= L'f')
        return character - L'a' + 10;
    return NoDigit;
}

} // namespace

Bytes HexToStr(std::wstring_view text)
{
    Bytes data;
    int first = NoDigit;
    for (const wchar_t character : text)
    {
        if (character == L' ' && first != NoDigit)
            data.push_back(static_cast<Byte>(std::exchange(first, NoDigit)));
        if (character <= L' ')
            continue;

        const int digit = HexDigit(character);
        if (digit == NoDigit)
            return data;
        if (first == NoDigit)
            first = digit;
        else
            data.push_back(static_cast<Byte>(std::exchange(first, NoDigit) << 4 | digit));
    }
    if (first != NoDigit)
        data.push_back(static_cast<Byte>(first));
    return data;
}

std::wstring StrToDec(ByteView data)
{
    std::wstring text;
    for (const Byte value : data)
        text.append(text.empty() ? L"" : L";").append(IntToStr(value));
    return text;
}

Bytes DecToStr(std::wstring_view text)
{
    Bytes data;
    for (const std::wstring& field : Split(text, L';'))
    {
        const auto value = TryStrToInt(field);
        if (!value)
            break;
        data.push_back(static_cast<Byte>(*value));
    }
    return data;
}

} // namespace tovex
