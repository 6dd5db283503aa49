/*
 * Builds Windows bitmap files in memory from a small palette picture, in several variants of the
 * format. Pixels are encoded first, because the headers need their size; then file header, info
 * header, palette or masks, and pixels are joined. Plain lines and run-length codes are made
 * separately, while the final assembly is shared. Colours are 0xRRGGBB numbers written low byte
 * first, which gives the blue, green, red order of the format.
 */
#include "support/bitmap_files.h"

namespace tovex::test
{
namespace
{

constexpr std::uint16_t Signature = 0x4D42; // "BM"
constexpr std::size_t FileHeaderSize = 14;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t RunLength8 = 1;
constexpr std::uint32_t RunLength4 = 2;
constexpr std::uint32_t BitFields = 3;
constexpr std::uint32_t White = 0xFFFFFF;
constexpr int LongestRun = 255;

// The pixel lines as the file stores them, each padded to whole 32-bit words.
Bytes Lines(const PalettePicture& picture, int bits, bool topDown)
{
    // Rounds up to whole words: 37 pixels of 4 bits are 148 bits, five words, 20 bytes.
    const std::size_t stride = (std::size_t(picture.Width) * bits + 31) / 32 * 4;
    ByteWriter lines;
    for (int row = 0; row < picture.Height; ++row)
    {
        // Bitmaps start with the bottom line unless their height is negative.
        const int y = topDown ? row : picture.Height - 1 - row;
        Bytes line(stride);
        for (int x = 0; x < picture.Width; ++x)
        {
            if (bits == 24)
            {
                const std::uint32_t colour = picture.Colour(x, y);
                for (int part = 0; part < 3; ++part)
                    line[std::size_t(x) * 3 + part] = Byte(colour >> (8 * part));
            }
            else
            {
                // The leftmost pixel in the highest bits.
                const std::size_t bit = std::size_t(x) * bits;
                // With 4 bits, pixel 0 is shifted by 4 and pixel 1 by 0, so both share a byte. The
                // line must start zeroed, and an index must fit in the given bits or it spills
                // into its neighbour.
                line[bit / 8] |= Byte(picture.Index(x, y) << (8 - bits - bit % 8));
            }
        }
        lines.WriteBytes(line);
    }
    return lines.Take();
}

// Blue, green and red, and in the newer format a fourth byte unused.
Bytes Palette(const PalettePicture& picture, std::size_t entries, std::size_t entrySize)
{
    ByteWriter palette;
    // Entries beyond the picture's own palette are written as zero, black.
    for (std::size_t index = 0; index < entries; ++index)
        palette.WriteInt(index < picture.Palette.size() ? picture.Palette[index] : 0, entrySize);
    return palette.Take();
}

Bytes File(ByteView header, ByteView palette, ByteView pixels)
{
    // Where the pixels begin: with a 40-byte header and four palette entries of four bytes, 14 +
    // 40 + 16 = 70.
    const std::size_t offset = FileHeaderSize + header.size() + palette.size();
    ByteWriter file;
    file.WriteWord(Signature).WriteDWord(offset + pixels.size()).WriteDWord(0).WriteDWord(offset);
    return file.WriteBytes(header).WriteBytes(palette).WriteBytes(pixels).Take();
}

// A negative height marks lines stored from the top down. Above 8 bits the palette count is zero,
// as such pixels hold colours and not indexes.
Bytes InfoHeader(const PalettePicture& picture, int bits, int height, std::uint32_t compression, std::size_t imageSize)
{
    return ByteWriter()
        .WriteDWord(InfoHeaderSize)
        .WriteDWord(picture.Width)
        .WriteDWord(height)
        .WriteWord(1)
        .WriteWord(bits)
        .WriteDWord(compression)
        .WriteDWord(imageSize)
        .WriteDWord(2835)
        .WriteDWord(2835)
        .WriteDWord(bits <= 8 ? picture.Palette.size() : 0)
        .WriteDWord(0)
        .Take();
}

// Encodes a picture as run-length codes. A zero byte opens an escape: 0 ends the line, 1 ends the
// picture, 2 skips pixels, and a greater number announces that many single pixels. Skipped pixels
// are never written, so a reader must start from a white ground to get the same picture back. The
// picture is held by reference and has to outlive the writer.
class RunWriter
{
public:
    RunWriter(const PalettePicture& picture, int bits) : FPicture(picture), FBits(bits) {}

    Bytes Take()
    {
        // From the bottom line up; the picture ends at its last line that is not all white.
        for (int y = FPicture.Height - 1; y >= 0; --y)
        {
            WriteLine(y);
            if (WhiteAbove(y))
            {
                FData.WriteByte(0).WriteByte(1);
                break;
            }
            FData.WriteByte(0).WriteByte(0);
        }
        return FData.Take();
    }

private:
    bool IsWhite(int x, int y) const { return FPicture.Colour(x, y) == White; }

    bool WhiteFrom(int x, int y) const
    {
        for (; x < FPicture.Width; ++x)
            if (!IsWhite(x, y))
                return false;
        return true;
    }

    bool WhiteAbove(int y) const
    {
        while (--y >= 0)
            if (!WhiteFrom(0, y))
                return false;
        return true;
    }

    int Run(int x, const auto& goesOn) const
    {
        // The pixel at x counts without being tested. The length stops at the line's end and at
        // 255, the most that a count byte holds.
        int length = 1;
        while (x + length < FPicture.Width && length < LongestRun && goesOn(x + length))
            ++length;
        return length;
    }

    // A line ends early where the rest of it is white.
    void WriteLine(int y)
    {
        // The line's end mark is left to the caller, which may write the end of the picture
        // instead.
        for (int x = 0; x < FPicture.Width && !WhiteFrom(x, y);)
        {
            const int white = IsWhite(x, y) ? Run(x, [&](int next) { return IsWhite(next, y); }) : 0;
            const Byte index = FPicture.Index(x, y);
            const int same = Run(x, [&](int next) { return FPicture.Index(next, y) == index; });
            // Pixels one by one, up to where two equal ones follow.
            const int single = Run(x, [&](int next) {
                return next + 1 >= FPicture.Width || FPicture.Index(next, y) != FPicture.Index(next + 1, y);
            });
            // Has to come before the test for equal pixels, which white ones would pass too, and
            // then no skip would be written.
            if (white >= 3)
            {
                FData.WriteByte(0).WriteByte(2).WriteByte(white).WriteByte(0);
                x += white;
            }
            else if (same >= 2 || single < 3)
            {
                const int count = same >= 2 ? same : 1;
                // A 4-bit run alternates between the two halves of its byte, so both hold the same
                // index.
                FData.WriteByte(count).WriteByte(FBits == 4 ? index << 4 | index : index);
                x += count;
            }
            else
            {
                FData.WriteByte(0).WriteByte(single);
                // Five 4-bit pixels take three bytes, padded to four further down, while the count
                // written above remains 5.
                Bytes pixels(FBits == 4 ? (single + 1) / 2 : single);
                for (int i = 0; i < single; ++i)
                    pixels[FBits == 4 ? i / 2 : i] |=
                        Byte(FPicture.Index(x + i, y) << (FBits == 4 && i % 2 == 0 ? 4 : 0));
                // A run of pixels fills whole 16-bit words.
                pixels.resize((pixels.size() + 1) / 2 * 2);
                FData.WriteBytes(pixels);
                x += single;
            }
        }
    }

    const PalettePicture& FPicture;
    int FBits;
    ByteWriter FData;
};

} // namespace

PalettePicture MixedPicture()
{
    enum : Byte
    {
        Paper,
        Ink,
        Grey,
        Red,
    };
    PalettePicture picture{37, 13, {White, 0x000000, 0x010101, 0xFF0000}, {}};
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x)
        {
            Byte index = Paper;
            if (y < 2)
                index = Paper;
            else if (x >= 2 * y && x < 2 * y + 4)
                index = Ink;
            else if (x >= 2 * y + 4 && x < 2 * y + 9)
                index = x % 2 == 0 ? Red : Grey;
            else if (x == 36 - y)
                index = Red;
            picture.Indexes.push_back(index);
        }
    return picture;
}

Bytes UncompressedBitmap(const PalettePicture& picture, int bits, bool topDown)
{
    const Bytes pixels = Lines(picture, bits, topDown);
    const std::size_t entries = bits <= 8 ? picture.Palette.size() : 0;
    return File(InfoHeader(picture, bits, topDown ? -picture.Height : picture.Height, 0, pixels.size()),
                Palette(picture, entries, 4), pixels);
}

Bytes CoreBitmap(const PalettePicture& picture, int bits)
{
    const Bytes header = ByteWriter()
                             .WriteDWord(CoreHeaderSize)
                             .WriteWord(picture.Width)
                             .WriteWord(picture.Height)
                             .WriteWord(1)
                             .WriteWord(bits)
                             .Take();
    // The older format always has a whole palette.
    const std::size_t entries = bits <= 8 ? std::size_t(1) << bits : 0;
    return File(header, Palette(picture, entries, 3), Lines(picture, bits, false));
}

Bytes RunLengthBitmap(const PalettePicture& picture, int bits)
{
    // The header must state the encoded size, which is known only after the encoding.
    const Bytes pixels = RunWriter(picture, bits).Take();
    return File(InfoHeader(picture, bits, picture.Height, bits == 4 ? RunLength4 : RunLength8, pixels.size()),
                Palette(picture, picture.Palette.size(), 4), pixels);
}

Bytes TrueColourBitmap(const PalettePicture& picture, bool masks, std::uint32_t headerSize)
{
    ByteWriter pixels;
    for (int y = picture.Height - 1; y >= 0; --y)
        for (int x = 0; x < picture.Width; ++x)
        {
            const std::uint32_t colour = picture.Colour(x, y);
            // Each pixel fills a word, so lines need no padding. With masks the colour moves up
            // one byte and the low byte, set to FF, belongs to no mask; without them the FF sits
            // in the top byte.
            pixels.WriteDWord(masks ? colour << 8 | 0xFF : colour | 0xFF000000);
        }

    Bytes header = InfoHeader(picture, 32, picture.Height, masks ? BitFields : 0, pixels.Size());
    const Bytes colourMasks =
        masks ? ByteWriter().WriteDWord(0xFF000000).WriteDWord(0x00FF0000).WriteDWord(0x0000FF00).Take() : Bytes();
    // With the 40-byte header the masks follow it, in the place of a palette. Longer headers
    // contain them at the same offset, 40.
    if (headerSize == InfoHeaderSize)
        return File(header, colourMasks, pixels.Take());
    header.insert(header.end(), colourMasks.begin(), colourMasks.end());
    // Fills the remaining fields with zeros. A size below 52 would cut the masks off.
    header.resize(headerSize);
    // The first field still says 40 and is overwritten with the real size, low byte first: 108
    // becomes 6C 00 00 00.
    for (std::size_t part = 0; part < 4; ++part)
        header[part] = Byte(headerSize >> (8 * part));
    return File(header, {}, pixels.Take());
}

} // namespace tovex::test
