/*
 * Builds byte strings by appending to their end, and turns them back into numbers, text and hex.
 * The appending methods return the same object, so calls can be chained. Text passes through
 * Recode in both directions.
 */
#include "support/simulator/octets.h"

#include <algorithm>
#include <charconv>
#include <ostream>
#include <stdexcept>

#include <windows.h>

namespace tovex::sim
{
namespace
{

std::string Recode(std::string_view text, UINT from, UINT to)
{
    // A UTF-16 unit takes at most three bytes in UTF-8, and a byte of input gives at most one
    // unit, so both buffers are large enough before they are cut to the size written.
    constexpr std::size_t MaxBytesPerUnit = 3;
    const int size = static_cast<int>(text.size());
    std::wstring wide(text.size(), L'\0');
    const int units = MultiByteToWideChar(from, 0, text.data(), size, wide.data(), size);
    std::string result(text.size() * MaxBytesPerUnit, '\0');
    result.resize(WideCharToMultiByte(to, 0, wide.data(), units, result.data(), static_cast<int>(result.size()),
                                      nullptr, nullptr));
    return result;
}

} // namespace

Octets& Octets::Add(OctetView bytes)
{
    insert(end(), bytes.begin(), bytes.end());
    return *this;
}

Octets& Octets::Int(std::uint64_t value, std::size_t size)
{
    // Bytes above `size` are dropped: 0x1234 gives 34 12 in two bytes and 34 in one.
    for (; size > 0; --size, value >>= 8)
        push_back(static_cast<std::uint8_t>(value));
    return *this;
}

Octets& Octets::Text(std::string_view text, CodePage page)
{
    const std::string encoded = Recode(text, CP_UTF8, static_cast<UINT>(page));
    insert(end(), encoded.begin(), encoded.end());
    return *this;
}

Octets& Octets::Field(std::string_view text, std::size_t size, char padding)
{
    // The size is counted after recoding, from where this field starts, so earlier fields are left
    // alone. "AB" in four bytes becomes 41 42 00 00.
    const std::size_t start = this->size();
    Text(text).resize(start + size, static_cast<std::uint8_t>(padding));
    return *this;
}

Octets operator+(Octets left, const Octets& right)
{
    left.Add(right);
    return left;
}

std::uint64_t ToNumber(OctetView bytes)
{
    std::uint64_t value = 0;
    // Goes from the last, most significant byte: 34 12 gives 0x1234. An empty view gives 0, and
    // beyond eight bytes only the first eight count.
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte)
        value = value << 8 | *byte;
    return value;
}

std::string ToText(OctetView bytes, CodePage page)
{
    return Recode(std::string(bytes.begin(), std::ranges::find(bytes, 0)), static_cast<UINT>(page), CP_UTF8);
}

std::string ToHex(OctetView bytes)
{
    constexpr std::string_view Digits = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t byte : bytes)
    {
        if (!text.empty())
            text += ' ';
        text += {Digits[byte >> 4], Digits[byte & 0x0F]};
    }
    return text;
}

Octets FromHex(std::string_view text)
{
    constexpr std::string_view Separators = " |\n";
    Octets bytes;
    for (auto at = text.find_first_not_of(Separators); at != text.npos; at = text.find_first_not_of(Separators, at + 2))
    {
        const std::string_view pair = text.substr(at, 2);
        std::uint8_t byte = 0;
        // Both characters must be digits, so "1 2" and the lone last digit of "123" throw, while
        // "1234" is read as two bytes.
        if (std::from_chars(pair.data(), pair.data() + pair.size(), byte, 16).ptr - pair.data() != 2)
            throw std::invalid_argument("Not hex: " + std::string(text));
        bytes.push_back(byte);
    }
    return bytes;
}

void PrintTo(const Octets& bytes, std::ostream* out)
{
    *out << '[' << ToHex(bytes) << ']';
}

} // namespace tovex::sim
