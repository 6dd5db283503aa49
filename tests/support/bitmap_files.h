// Windows bitmap files for tests, in the forms of the format that writers use: every depth from the top or the bottom
// line, the 12-byte header of the older format, and run-length compression.
#pragma once

#include "platform/bytes.h"

#include <cstdint>
#include <vector>

namespace tovex::test
{

// Each pixel an index into a palette of 0xRRGGBB colours, line by line from the top.
struct PalettePicture
{
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Palette;
    std::vector<Byte> Indexes;

    Byte Index(int x, int y) const { return Indexes[std::size_t(y) * Width + x]; }
    std::uint32_t Colour(int x, int y) const { return Palette[Index(x, y)]; }
};

// 37 by 13 pixels, for every kind of run: on white, a black band down a diagonal, beside it red and a grey just short
// of black by turns, a red dot further on, and two lines at the top all white. Black is not the palette's first colour.
PalettePicture MixedPicture();

// Uncompressed behind the 40-byte header: of 1, 4 or 8 bits with the palette, of 24 bits with the colours themselves.
Bytes UncompressedBitmap(const PalettePicture& picture, int bits, bool topDown = false);

// The same behind the 12-byte header, whose palette entries are three bytes long.
Bytes CoreBitmap(const PalettePicture& picture, int bits);

// Of 32 bits, each pixel with its fourth byte set: without masks, or with masks that put red, green and blue in the
// upper three bytes. Behind the 40-byte header the masks follow it; behind a longer one they are part of it.
Bytes TrueColourBitmap(const PalettePicture& picture, bool masks, std::uint32_t headerSize = 40);

// Compressed in runs of 4 or 8 bits. Every kind of run is used: repeated pixels, pixels one by one, a jump over white
// pixels, and lines and a picture that end early where the rest is white.
Bytes RunLengthBitmap(const PalettePicture& picture, int bits);

} // namespace tovex::test
