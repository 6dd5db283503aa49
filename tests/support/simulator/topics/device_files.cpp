// User fonts, loaded character by character, and files written to the memory card block by block.
#include "support/simulator/topics/topics.h"

namespace tovex::sim
{
namespace
{

constexpr std::size_t HashSize = 32;
constexpr std::size_t CardBlockSize = 128;

struct Glyph
{
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;
    Octets Image;
};

struct UserFonts
{
    std::map<int, Glyph> Glyphs;
};

struct MemoryCard
{
    // By file type: the blocks in the order received.
    std::map<int, std::vector<Octets>> Files;
};

Octets LoadSymbol(Device& device, Request& request)
{
    const int code = request.U8();
    Glyph glyph{.Width = request.U16(), .Height = request.U16()};
    const std::size_t size = static_cast<std::size_t>((glyph.Width + 7) / 8) * glyph.Height;
    Require(size > 0 && request.Remaining() == size, Error::BadParameters);
    glyph.Image = request.Rest();
    device.Part<UserFonts>().Glyphs[code] = std::move(glyph);
    return {};
}

// Each byte the sum of the images at its place, modulo 256.
Octets FontHash(Device& device, Request& request)
{
    request.Take(4);
    Octets hash(std::vector<std::uint8_t>(HashSize, 0));
    for (const auto& [code, glyph] : device.Part<UserFonts>().Glyphs)
        for (std::size_t at = 0; at < glyph.Image.size(); ++at)
            hash[at % HashSize] = static_cast<std::uint8_t>(hash[at % HashSize] + glyph.Image[at]);
    return hash;
}

Octets CardBlock(Device& device, Request& request)
{
    const int type = request.U8();
    const std::size_t number = request.U16();
    std::vector<Octets>& file = device.Part<MemoryCard>().Files[type];
    Require(number == file.size() || (number == 0 && !file.empty()), Error::BadParameters);
    if (number == 0)
        file.clear();
    file.push_back(request.Rest());
    return {request.Operator};
}

constexpr Command Commands[] = {
    {0xFE03, Access::Open, AtLeast(5), Needs::Nothing, LoadSymbol},
    {0xFE09, Access::Open, 4, Needs::Nothing, FontHash},
    {0xFF4E, Access::Administrator, {3, 3 + CardBlockSize}, Needs::Nothing, CardBlock},
};

} // namespace

Topic DeviceFileCommands()
{
    return Commands;
}

} // namespace tovex::sim
