// The crossings between text and bytes. Zero characters cross like any other.
#pragma once

#include "platform/bytes.h"

#include <string>
#include <string_view>

namespace tovex
{

enum class Encoding : unsigned
{
    Ansi = 0, // the system's code page
    Dos866 = 866,
    Windows1251 = 1251,
    Utf8 = 65001,
};

// A character that the encoding lacks becomes its default character.
Bytes Encode(std::wstring_view text, Encoding encoding);
std::wstring Decode(ByteView data, Encoding encoding);

inline Bytes ToAnsi(std::wstring_view text)
{
    return Encode(text, Encoding::Ansi);
}

inline std::wstring FromAnsi(ByteView data)
{
    return Decode(data, Encoding::Ansi);
}

// For the edge of libraries that take UTF-8 in a std::string.
std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);

inline ByteView AsBytes(std::string_view chars)
{
    return {reinterpret_cast<const Byte*>(chars.data()), chars.size()};
}

inline std::string_view AsChars(ByteView data)
{
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}

// The contents of a text file: a byte-order mark, when there is one, holds over the given encoding.
std::wstring DecodeTextFile(ByteView data, Encoding encoding);

} // namespace tovex
