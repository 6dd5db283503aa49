// IP addresses from text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tovex
{

// The first part is the highest byte. A part that is no number from 0 to 255 counts as 0, and what follows the fourth
// is ignored. Fewer than four parts raise.
std::uint32_t StrToIPv4(std::wstring_view text);

// The last group of the text comes first.
using IPv6Address = std::array<std::uint16_t, 8>;

// The full, the compressed or the IPv4-mapped notation; nothing for any other text.
std::optional<IPv6Address> StrToIPv6(std::wstring_view text);

} // namespace tovex
