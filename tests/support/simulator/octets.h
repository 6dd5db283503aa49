// The simulator's byte string: built field by field, written as hex in tests and shown as hex when a test fails.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tovex::sim
{

using OctetView = std::span<const std::uint8_t>;

// Commands and tables carry text in code page 1251, fiscal documents in 866. Inside the simulator text is UTF-8.
enum class CodePage
{
    Device = 1251,
    Fiscal = 866
};

class Octets : public std::vector<std::uint8_t>
{
public:
    using vector::vector;
    Octets() = default;
    Octets(OctetView bytes) : vector(bytes.begin(), bytes.end()) {}
    Octets(const vector& bytes) : vector(bytes) {}

    Octets& Add(OctetView bytes);
    // Little-endian, as every number on the wire.
    Octets& Int(std::uint64_t value, std::size_t size);
    Octets& U8(std::uint64_t value) { return Int(value, 1); }
    Octets& U16(std::uint64_t value) { return Int(value, 2); }
    Octets& U32(std::uint64_t value) { return Int(value, 4); }
    Octets& Text(std::string_view text, CodePage page = CodePage::Device);
    // A text cut or padded to exactly `size` bytes.
    Octets& Field(std::string_view text, std::size_t size, char padding = '\0');
};

Octets operator+(Octets left, const Octets& right);

std::uint64_t ToNumber(OctetView bytes);
// The text before the first zero byte.
std::string ToText(OctetView bytes, CodePage page = CodePage::Device);
std::string ToHex(OctetView bytes);
// Blanks and bars between the bytes are ignored; anything else that is no pair of hex digits throws.
Octets FromHex(std::string_view text);
void PrintTo(const Octets& bytes, std::ostream* out);

inline namespace literals
{
// "FF 46 | 1E 00 00 00"_hex
inline Octets operator""_hex(const char* text, std::size_t size)
{
    return FromHex({text, size});
}
} // namespace literals

} // namespace tovex::sim
