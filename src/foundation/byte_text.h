// Bytes written as hexadecimal or decimal text, as hosts pass them in properties.
#pragma once

#include "platform/bytes.h"

#include <string>
#include <string_view>

namespace tovex
{

// "01 A2 FF"
inline std::wstring StrToHex(ByteView data)
{
    return ToHex(data, L" ");
}

// "01A2FF"
inline std::wstring StrToHex2(ByteView data)
{
    return ToHex(data, L"");
}

// Reads both forms, in either case, and single digits before a blank. Stops silently at the first bad pair.
Bytes HexToStr(std::wstring_view text);

// "1;162;255"
std::wstring StrToDec(ByteView data);

// The low byte of each number, with or without a final ";". Stops silently at the first field that is no number.
Bytes DecToStr(std::wstring_view text);

} // namespace tovex
