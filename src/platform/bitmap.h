// Windows bitmap files, whose pixels the system's own drawing code decodes.
#pragma once

#include "platform/bytes.h"
#include "platform/exception.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tovex
{

// A file that is no Windows bitmap, or one cut short.
class EInvalidBitmap : public Exception
{
public:
    EInvalidBitmap();
};

// A Windows bitmap file whose headers, palette and pixel data lie whole within it: the header of the older format or
// any later one, 1, 4, 8, 16, 24 or 32 bits a pixel, palettes, colour masks, and runs of 4 or 8 bits. Its size is known
// before its pixels are decoded, so that a caller can refuse a picture too large before it takes the memory.
class BitmapFile
{
public:
    // Raises EInvalidBitmap.
    explicit BitmapFile(ByteView file);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    // 0xRRGGBB a pixel, line by line from the top. Pixels that runs leave out, and those whose index lies beyond the
    // palette, are white. Raises EInvalidBitmap where the system refuses the pixels.
    std::vector<std::uint32_t> Pixels() const;

private:
    int FWidth = 0;
    int FHeight = 0;
    bool FTopDown = false;
    std::uint16_t FBits = 0;
    std::uint32_t FCompression = 0;
    // The three colour masks, or the palette filled up to its whole size, each entry as 0xRRGGBB.
    std::array<std::uint32_t, 256> FColours{};
    Bytes FData;
};

// Raises EOSError, naming the file, when it cannot be read.
BitmapFile ReadBitmapFile(const std::wstring& path);

} // namespace tovex
