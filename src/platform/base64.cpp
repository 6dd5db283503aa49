/*
 * Converts bytes to Base64 text in groups of three, and back by collecting six bits a digit and
 * giving out a byte whenever eight are there.
 */
#include "platform/base64.h"

#include "platform/format.h"

namespace tovex
{
namespace
{

constexpr std::wstring_view Alphabet = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr wchar_t Padding = L'=';
constexpr int DigitBits = 6;
constexpr int ByteBits = 8;

[[noreturn]] void RaiseNotBase64(std::wstring_view text)
{
    throw EConvertError(Format(L"'%s' is not a valid Base64 value", text));
}

} // namespace

std::wstring EncodeBase64(ByteView data)
{
    std::wstring text;
    for (std::size_t at = 0; at < data.size(); at += 3)
    {
        const ByteView group = Slice(data, at, 3);
        // A last group of one or two bytes is filled up with zero bits to 24.
        const auto bits = static_cast<std::size_t>(ByteReader(group, ByteReader::PastEnd::Zeros).ReadIntRev(3));
        // A group of n bytes takes n + 1 digits and padding for the rest: the single byte 4D
        // becomes "TQ==".
        for (std::size_t digit = 0; digit < 4; ++digit)
            text += digit <= group.size() ? Alphabet[(bits >> (3 - digit) * DigitBits) % Alphabet.size()] : Padding;
    }
    return text;
}

Bytes DecodeBase64(std::wstring_view text)
{
    Bytes data;
    std::size_t bits = 0;
    int bitCount = 0;
    bool padded = false;
    for (const wchar_t character : text)
    {
        // After the first padding only blanks and more padding may follow, so "TQ=T" raises.
        padded = padded || character == Padding;
        if (character == Padding || character <= L' ')
            continue;
        const std::size_t digit = Alphabet.find(character);
        if (digit == Alphabet.npos || padded)
            RaiseNotBase64(text);

        bits = bits << DigitBits | digit;
        bitCount += DigitBits;
        if (bitCount >= ByteBits)
        {
            bitCount -= ByteBits;
            // The cast keeps the low eight bits, which drops those of bytes already given out.
            data.push_back(static_cast<Byte>(bits >> bitCount));
        }
    }
    // Two or four bits left over are the filling of a short last group and are dropped.
    if (bitCount == DigitBits) // a digit on its own makes no byte
        RaiseNotBase64(text);
    return data;
}

} // namespace tovex
