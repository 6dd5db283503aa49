#include "engine/operations/picture.h"

#include "foundation/driver_error.h"
#include "foundation/translation.h"
#include "platform/files.h"

namespace tovex
{
namespace
{

constexpr std::uint16_t BitmapSignature = 0x4D42; // "BM"
constexpr std::size_t FileHeaderSize = 14;
// The smallest header that has the fields read here; later versions only add to it.
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t Uncompressed = 0;
// Pixels of 16 or 32 bits whose colours lie under masks that follow the header's first 40 bytes.
constexpr std::uint32_t BitFields = 3;
constexpr std::size_t MasksOffset = 54;
// Without masks, 16 bits hold five of red, green and blue each, and 32 bits a byte of each beside one unused.
constexpr std::uint32_t Colours16 = 0x7FFF;
constexpr std::uint32_t Colours32 = 0xFFFFFF;
constexpr std::size_t PaletteEntrySize = 4; // blue, green, red, unused

[[noreturn]] void RaiseInvalidBitmap()
{
    RaiseError(DriverCode::Unknown, GetRes(Translatable(L"Файл изображения не является точечным рисунком Windows")));
}

void Require(bool condition)
{
    if (!condition)
        RaiseInvalidBitmap();
}

bool IsBlack(ByteView bgr)
{
    return bgr[0] == 0 && bgr[1] == 0 && bgr[2] == 0;
}

} // namespace

Picture DecodeBitmap(ByteView file)
{
    try
    {
        ByteReader reader(file);
        Require(reader.ReadWord() == BitmapSignature);
        reader.Skip(8); // file size and reserved words, which writers fill carelessly
        const std::uint32_t pixelsOffset = reader.ReadDWord();

        const std::uint32_t headerSize = reader.ReadDWord();
        Require(headerSize >= InfoHeaderSize);
        const auto width = static_cast<std::int32_t>(reader.ReadDWord());
        const auto height = static_cast<std::int32_t>(reader.ReadDWord());
        const std::uint16_t planes = reader.ReadWord();
        const std::uint16_t bits = reader.ReadWord();
        const std::uint32_t compression = reader.ReadDWord();
        reader.Skip(12); // image size and resolution
        const std::uint32_t coloursUsed = reader.ReadDWord();

        Require(planes == 1);
        Require(bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32);
        Require(compression == Uncompressed || (compression == BitFields && (bits == 16 || bits == 32)));
        // A negative height stores the rows from the top.
        Require(width >= 0 && height != INT32_MIN);
        const bool topDown = height < 0;
        const int rows = topDown ? -height : height;

        // Black is a pixel with none of the colour bits set.
        std::uint32_t colours = bits == 16 ? Colours16 : Colours32;
        if (compression == BitFields)
        {
            reader.Seek(MasksOffset);
            colours = reader.ReadDWord() | reader.ReadDWord() | reader.ReadDWord();
        }

        std::vector<bool> blackIndex;
        if (bits <= 8)
        {
            const std::size_t entries = coloursUsed != 0 ? coloursUsed : std::size_t(1) << bits;
            Require(entries <= (std::size_t(1) << bits));
            reader.Seek(FileHeaderSize + headerSize);
            for (std::size_t entry = 0; entry < entries; ++entry)
                blackIndex.push_back(IsBlack(reader.ReadBytes(PaletteEntrySize)));
        }

        // Rows are padded to whole 32-bit words.
        const std::size_t stride = (std::size_t(width) * bits + 31) / 32 * 4;
        Require(pixelsOffset <= file.size());
        Require(rows == 0 || stride <= (file.size() - pixelsOffset) / rows);

        Picture picture(width, rows);
        if (width == 0)
            return picture;
        for (int row = 0; row < rows; ++row)
        {
            const ByteView line = file.subspan(pixelsOffset + stride * row, stride);
            const int y = topDown ? row : rows - 1 - row;
            for (int x = 0; x < width; ++x)
            {
                bool black = false;
                if (bits == 24)
                {
                    black = IsBlack(line.subspan(std::size_t(x) * 3, 3));
                }
                else if (bits > 8)
                {
                    const std::size_t size = bits / 8;
                    std::uint32_t pixel = 0;
                    for (std::size_t part = 0; part < size; ++part)
                        pixel |= std::uint32_t(line[std::size_t(x) * size + part]) << (8 * part);
                    black = (pixel & colours) == 0;
                }
                else
                {
                    const std::size_t bit = std::size_t(x) * bits;
                    const int shift = 8 - bits - static_cast<int>(bit % 8);
                    const std::size_t index = (line[bit / 8] >> shift) & ((1 << bits) - 1);
                    // An index beyond the palette has no colour; take it as white.
                    black = index < blackIndex.size() && blackIndex[index];
                }
                picture.SetBlack(x, y, black);
            }
        }
        return picture;
    }
    catch (const EEndOfData&)
    {
        RaiseInvalidBitmap();
    }
}

Picture LoadBitmapFile(const std::wstring& path)
{
    return DecodeBitmap(ReadFileData(path));
}

} // namespace tovex
