/*
 * Builds bitmap files in memory from a small palette picture and checks that BitmapFile decodes
 * them to the picture's colours or refuses them with EInvalidBitmap. ColoursOf gives the pixels to
 * expect, top row first. Several tests patch single header fields, so their offsets count from the
 * start of the file: 14 bytes of file header, then the info header, then the palette and the
 * pixels.
 */
#include "platform/bitmap.h"
#include "support/bitmap_files.h"

#include <gtest/gtest.h>

namespace tovex::test
{
namespace
{

// Lists the colours in the order in which BitmapFile returns its pixels, row 0 first and each row
// from left to right, so that the two lists compare directly.
std::vector<std::uint32_t> ColoursOf(const PalettePicture& picture)
{
    std::vector<std::uint32_t> colours;
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x)
            colours.push_back(picture.Colour(x, y));
    return colours;
}

// The file with a header of the given size, the bytes beyond the first 40 zero.
Bytes WithLongerHeader(Bytes file, std::uint32_t headerSize)
{
    constexpr std::size_t InfoHeader = 14;
    // A header of 124 bytes, for example, pushes the palette and the pixels 84 bytes further back.
    const std::uint32_t longer = headerSize - 40;
    file.insert(file.begin() + InfoHeader + 40, longer, 0);
    const auto patch = [&](std::size_t at, std::uint32_t value) {
        // The least significant byte goes first, as all numbers in a bitmap file are stored.
        for (std::size_t part = 0; part < 4; ++part)
            file[at + part] = Byte(value >> (8 * part));
    };
    // These fields are patched after the insertion, since the file size at offset 2 must count the
    // added bytes and the pixel offset at 10 must skip them.
    patch(2, static_cast<std::uint32_t>(file.size()));
    // Only the low two bytes of the old offset are read, so the pixels must begin below 65536 in
    // the file passed in.
    patch(10, file[10] + (file[11] << 8) + longer);
    patch(InfoHeader, headerSize);
    return file;
}

TEST(Bitmap, EveryFormOfAPictureGivesItsColours)
{
    const PalettePicture picture = MixedPicture();
    // Runs leave out white stretches, the ends of lines and the top lines: what they leave out is white.
    const std::pair<const char*, Bytes> files[] = {
        {"4 bits", UncompressedBitmap(picture, 4)},
        {"8 bits", UncompressedBitmap(picture, 8)},
        {"8 bits from the top", UncompressedBitmap(picture, 8, true)},
        {"24 bits", UncompressedBitmap(picture, 24)},
        {"24 bits from the top", UncompressedBitmap(picture, 24, true)},
        {"8 bits behind the longest header", WithLongerHeader(UncompressedBitmap(picture, 8), 124)},
        {"32 bits", TrueColourBitmap(picture, false)},
        {"32 bits with masks", TrueColourBitmap(picture, true)},
        {"32 bits with masks in the header of 108 bytes", TrueColourBitmap(picture, true, 108)},
        {"32 bits with masks in the longest header", TrueColourBitmap(picture, true, 124)},
        {"older header, 4 bits", CoreBitmap(picture, 4)},
        {"older header, 8 bits", CoreBitmap(picture, 8)},
        {"older header, 24 bits", CoreBitmap(picture, 24)},
        {"runs of 4 bits", RunLengthBitmap(picture, 4)},
        {"runs of 8 bits", RunLengthBitmap(picture, 8)},
    };
    for (const auto& [form, file] : files)
    {
        const BitmapFile bitmap(file);
        EXPECT_EQ(bitmap.Width(), picture.Width) << form;
        EXPECT_EQ(bitmap.Height(), picture.Height) << form;
        EXPECT_EQ(bitmap.Pixels(), ColoursOf(picture)) << form;
    }

    // One bit per pixel can tell only two colours apart, so the palette shrinks to two entries and
    // each index other than 1 becomes 0.
    PalettePicture twoColours = picture;
    twoColours.Palette = {0x00FF00, 0x0000FF};
    for (Byte& index : twoColours.Indexes)
        index = index == 1 ? 1 : 0;
    EXPECT_EQ(BitmapFile(UncompressedBitmap(twoColours, 1)).Pixels(), ColoursOf(twoColours));
    EXPECT_EQ(BitmapFile(CoreBitmap(twoColours, 1)).Pixels(), ColoursOf(twoColours));
}

TEST(Bitmap, AnIndexBeyondAShortPaletteIsWhite)
{
    PalettePicture picture{3, 1, {0x102030, 0x405060, 0x708090}, {0, 2, 1}};
    Bytes file = UncompressedBitmap(picture, 8);
    // With the count lowered to two, index 2 lies outside the palette and reads as white, while
    // index 1 still gives 0x405060.
    file[14 + 32] = 2; // colours used
    EXPECT_EQ(BitmapFile(file).Pixels(), (std::vector<std::uint32_t>{0x102030, 0xFFFFFF, 0x405060}));
}

TEST(Bitmap, WhatIsNoBitmapOrIsCutShortIsRefused)
{
    const PalettePicture picture = MixedPicture();
    const Bytes plain = UncompressedBitmap(picture, 8);
    const Bytes runs = RunLengthBitmap(picture, 8);
    // The file is taken by value, so each row below damages a copy of its own and the intact
    // original stays usable for the next.
    const auto changed = [](Bytes file, std::size_t at, std::initializer_list<Byte> bytes) {
        std::copy(bytes.begin(), bytes.end(), file.begin() + at);
        return file;
    };
    const auto cut = [](const Bytes& file, std::size_t size) { return Bytes(file.begin(), file.begin() + size); };
    // The offsets patched here are the header size at 14, width at 18, height at 22, planes at 26,
    // bits per pixel at 28, compression at 30 and used colours at 46. F3 FF FF FF is a height of
    // -13, and a negative height means rows from the top. 01 01 makes 257 colours, one more than 8
    // bits can index. The palette starts at 54, so cutting at 54 + 7 ends inside its second entry.
    const std::pair<const char*, Bytes> files[] = {
        {"empty", Bytes()},
        {"another format", changed(plain, 0, {'G', 'I'})},
        {"a header of no known size", changed(plain, 14, {20})},
        {"two planes", changed(plain, 26, {2})},
        {"2 bits", changed(plain, 28, {2})},
        {"runs of 4 bits in pixels of 8", changed(plain, 30, {2})},
        {"runs from the top", changed(runs, 22, {0xF3, 0xFF, 0xFF, 0xFF})},
        {"a compression the system does not decode", changed(plain, 30, {4})},
        {"a palette longer than the pixels can index", changed(plain, 46, {0x01, 0x01})},
        {"pixels beyond the end", changed(plain, 10, {0xFF, 0xFF})},
        {"cut in the header", cut(plain, 30)},
        {"cut in the palette", cut(plain, 54 + 7)},
        {"cut in the pixels", cut(plain, plain.size() - 1)},
        {"cut in the runs", cut(runs, runs.size() - 1)},
        {"more pixels than memory can hold", changed(runs, 18, {0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F})},
    };
    for (const auto& [form, file] : files)
        EXPECT_THROW(BitmapFile{file}, EInvalidBitmap) << form;
}

TEST(Bitmap, RunsThatLeaveThePictureOrTheirDataStopThere)
{
    // A line longer than the picture, a jump beyond its corner, and pixels one by one past the data's end.
    const Bytes runs{0x40, 0x01, 0x00, 0x02, 0xFF, 0xFF, 0x00, 0xFF, 0x01};
    const PalettePicture picture{4, 2, {0xFFFFFF, 0x000000}, std::vector<Byte>(8)};
    Bytes file = RunLengthBitmap(picture, 8);
    // The last two bytes of the built data make way for the runs above, which are appended in
    // their place.
    file.resize(file.size() - 2);
    file.insert(file.end(), runs.begin(), runs.end());
    file[14 + 20] = Byte(runs.size()); // the runs' length
    // The first run asks for 64 pixels of index 1 and fills just the four of its line. The jump of
    // 255 by 255 then leaves the picture, so nothing more is drawn. Lines are stored from the
    // bottom up, which is why the black one comes last in the pixels.
    EXPECT_EQ(BitmapFile(file).Pixels(),
              (std::vector<std::uint32_t>{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0, 0, 0, 0}));
}

} // namespace
} // namespace tovex::test
