/*
 * Builds and takes apart runs of TLVs, each a two-byte tag, a two-byte length that leaves out this
 * header, and the value. The builders all end in Tlv. The finders all split the entire run first,
 * so a damaged run is refused even when the wanted tag stands before the damage.
 */
#include "support/simulator/tlv.h"

#include "support/simulator/errors.h"

namespace tovex::sim
{
namespace
{

constexpr std::size_t HeaderSize = 4;

} // namespace

Octets Tlv(std::uint16_t tag, OctetView value)
{
    return Octets().U16(tag).U16(value.size()).Add(value);
}

Octets TextTlv(std::uint16_t tag, std::string_view text)
{
    return Tlv(tag, Octets().Text(text, CodePage::Fiscal));
}

Octets NumberTlv(std::uint16_t tag, std::uint64_t value, std::size_t size)
{
    return Tlv(tag, Octets().Int(value, size));
}

Octets Vln(std::uint64_t value)
{
    Octets bytes;
    // The body runs once even for 0, which thus takes one byte. 300 gives 2C 01, low byte first.
    do
        bytes.U8(value);
    while (value >>= 8);
    return bytes;
}

std::vector<Octets> SplitTlv(OctetView run)
{
    std::vector<Octets> parts;
    while (!run.empty())
    {
        // The header must be complete before its length is read. A length of 5 then asks for 9
        // bytes in all. Each pass consumes at least the header, so empty values cannot stall the
        // loop.
        Require(run.size() >= HeaderSize, Error::MalformedTlv);
        const std::size_t size = HeaderSize + ToNumber(run.subspan(2, 2));
        Require(run.size() >= size, Error::MalformedTlv);
        parts.emplace_back(run.first(size));
        run = run.subspan(size);
    }
    return parts;
}

std::vector<Octets> FindTags(OctetView run, std::uint16_t tag)
{
    std::vector<Octets> values;
    for (const OctetView part : SplitTlv(run))
        if (ToNumber(part.first(2)) == tag)
            values.emplace_back(part.subspan(HeaderSize));
    return values;
}

std::optional<Octets> FindTag(OctetView run, std::uint16_t tag)
{
    const std::vector<Octets> values = FindTags(run, tag);
    // The first of several equal tags wins. A tag with an empty value is still found, unlike a
    // missing one.
    return values.empty() ? std::nullopt : std::optional(values.front());
}

std::optional<std::string> FindText(OctetView run, std::uint16_t tag)
{
    const std::optional<Octets> value = FindTag(run, tag);
    return value ? std::optional(ToText(*value, CodePage::Fiscal)) : std::nullopt;
}

std::optional<std::uint64_t> FindNumber(OctetView run, std::uint16_t tag)
{
    const std::optional<Octets> value = FindTag(run, tag);
    return value ? std::optional(ToNumber(*value)) : std::nullopt;
}

} // namespace tovex::sim
