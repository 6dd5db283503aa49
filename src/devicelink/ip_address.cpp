#include "devicelink/ip_address.h"

#include "platform/bytes.h"
#include "platform/numbers.h"
#include "platform/text.h"

#include <algorithm>

namespace tovex
{
namespace
{

constexpr std::size_t IPv4Parts = 4;
constexpr std::size_t IPv6Groups = std::tuple_size_v<IPv6Address>;
constexpr std::wstring_view MappedPrefix = L"FFFF:";

using Fields = std::vector<std::wstring>;

std::optional<Byte> ParsePart(std::wstring_view text)
{
    const int value = TryStrToInt(text).value_or(-1);
    return value >= 0 && value <= 0xFF ? std::optional<Byte>(value) : std::nullopt;
}

std::optional<IPv6Address> FromGroups(const Fields& groups)
{
    if (groups.size() < IPv6Groups)
        return std::nullopt;
    IPv6Address address;
    for (std::size_t i = 0; i < IPv6Groups; ++i)
    {
        const std::optional<int> value = TryStrToInt(L"$" + groups[i]);
        if (!value || groups[i].size() > 4)
            return std::nullopt;
        address[IPv6Groups - 1 - i] = static_cast<std::uint16_t>(*value);
    }
    return address;
}

Fields SplitGroups(std::wstring_view text)
{
    return text.empty() ? Fields() : Split(text, L':');
}

std::optional<IPv6Address> FromCompressed(std::wstring_view before, std::wstring_view after)
{
    Fields groups = SplitGroups(before);
    const Fields last = SplitGroups(after);
    if (groups.size() >= IPv6Groups || groups.size() + last.size() > IPv6Groups)
        return std::nullopt;
    groups.resize(IPv6Groups - last.size(), L"0");
    groups.insert(groups.end(), last.begin(), last.end());
    return FromGroups(groups);
}

std::optional<IPv6Address> FromMapped(std::wstring_view text)
{
    if (!SameText(text.substr(0, MappedPrefix.size()), MappedPrefix))
        return std::nullopt;
    text.remove_prefix(MappedPrefix.size());
    const Fields parts = Split(text, L'.');
    if (parts.size() != IPv4Parts || !std::ranges::all_of(parts, [](auto& part) { return !!ParsePart(part); }))
        return std::nullopt;
    const std::uint32_t value = StrToIPv4(text);
    return IPv6Address{static_cast<std::uint16_t>(value), static_cast<std::uint16_t>(value >> 16), 0xFFFF};
}

} // namespace

std::uint32_t StrToIPv4(std::wstring_view text)
{
    const Fields parts = Split(text, L'.');
    if (parts.size() < IPv4Parts)
        throw Exception(L"Invalid IP address value " + std::wstring(text));
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < IPv4Parts; ++i)
        value = value << 8 | ParsePart(parts[i]).value_or(0);
    return value;
}

std::optional<IPv6Address> StrToIPv6(std::wstring_view text)
{
    const std::size_t gap = text.find(L"::");
    if (gap == text.npos)
        return FromGroups(SplitGroups(text));
    const std::wstring_view after = text.substr(gap + 2);
    return Contains(text, L".") ? FromMapped(after) : FromCompressed(text.substr(0, gap), after);
}

} // namespace tovex
