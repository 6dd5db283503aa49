// Bytes as Base64 text, in the standard alphabet.
#pragma once

#include "platform/bytes.h"

#include <string>
#include <string_view>

namespace tovex
{

// Padded, on one line.
std::wstring EncodeBase64(ByteView data);

// Blanks and line breaks are passed over and the padding may be missing; any other flaw raises EConvertError.
Bytes DecodeBase64(std::wstring_view text);

} // namespace tovex
