#include "platform/bitmap.h"

#include "platform/files.h"
#include "platform/handle.h"

#include <algorithm>

namespace tovex
{
namespace
{

constexpr std::uint16_t Signature = 0x4D42; // "BM"
constexpr std::size_t FileHeaderSize = 14;
// The older format's header, with sizes of 16 bits and no compression. Every later one begins with the 40 bytes of the
// next, and puts the colour masks where that one's follow it.
constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t White = 0xFFFFFF;

void Require(bool condition)
{
    if (!condition)
        throw EInvalidBitmap();
}

} // namespace

EInvalidBitmap::EInvalidBitmap() : Exception(L"Not a Windows bitmap") {}

BitmapFile::BitmapFile(ByteView file)
{
    try
    {
        ByteReader reader(file);
        Require(reader.ReadWord() == Signature);
        reader.Skip(8); // file size and reserved words, which writers fill carelessly
        const std::uint32_t dataOffset = reader.ReadDWord();

        const std::uint32_t headerSize = reader.ReadDWord();
        const bool core = headerSize == CoreHeaderSize;
        Require(core || headerSize >= InfoHeaderSize);
        std::int32_t height = 0;
        std::uint16_t planes = 0;
        std::uint32_t dataSize = 0;
        std::uint32_t coloursUsed = 0;
        if (core)
        {
            FWidth = reader.ReadWord();
            height = reader.ReadWord();
            planes = reader.ReadWord();
            FBits = reader.ReadWord();
        }
        else
        {
            FWidth = static_cast<std::int32_t>(reader.ReadDWord());
            height = static_cast<std::int32_t>(reader.ReadDWord());
            planes = reader.ReadWord();
            FBits = reader.ReadWord();
            FCompression = reader.ReadDWord();
            dataSize = reader.ReadDWord();
            reader.Skip(8); // resolution
            coloursUsed = reader.ReadDWord();
        }

        Require(planes == 1);
        Require(FBits == 1 || FBits == 4 || FBits == 8 || FBits == 16 || FBits == 24 || FBits == 32);
        const bool runs = (FCompression == BI_RLE8 && FBits == 8) || (FCompression == BI_RLE4 && FBits == 4);
        const bool masks = FCompression == BI_BITFIELDS && (FBits == 16 || FBits == 32);
        Require(FCompression == BI_RGB || runs || masks);
        // A negative height stores the lines from the top, which runs cannot.
        Require(FWidth >= 0 && height != INT32_MIN && !(runs && height < 0));
        FTopDown = height < 0;
        FHeight = FTopDown ? -height : height;
        // Decoded, each pixel takes 32 bits, and the system counts the bytes of a picture in 32 bits.
        Require(std::uint64_t(FWidth) * std::uint64_t(FHeight) <= UINT32_MAX / 4);

        if (masks)
        {
            reader.Seek(FileHeaderSize + InfoHeaderSize);
            for (std::size_t mask = 0; mask < 3; ++mask)
                FColours[mask] = reader.ReadDWord();
        }
        else if (FBits <= 8)
        {
            const std::size_t size = std::size_t(1) << FBits;
            const std::size_t entries = coloursUsed != 0 ? coloursUsed : size;
            Require(entries <= size);
            FColours.fill(White);
            reader.Seek(FileHeaderSize + headerSize);
            for (std::size_t entry = 0; entry < entries; ++entry)
            {
                // Blue, green and red, and in every format but the older one a fourth byte unused.
                FColours[entry] = static_cast<std::uint32_t>(reader.ReadInt(3));
                reader.Skip(core ? 0 : 1);
            }
        }

        Require(dataOffset <= file.size());
        const std::size_t available = file.size() - dataOffset;
        if (runs)
        {
            // The runs' length may be left out, and then they run on to the end of the file.
            Require(dataSize <= available);
            dataSize = dataSize != 0 ? dataSize : static_cast<std::uint32_t>(available);
        }
        else
        {
            // Lines are padded to whole 32-bit words.
            const std::uint64_t stride = (std::uint64_t(FWidth) * FBits + 31) / 32 * 4;
            Require(FHeight == 0 || stride <= available / FHeight);
            dataSize = static_cast<std::uint32_t>(stride * FHeight);
        }
        const ByteView data = file.subspan(dataOffset, dataSize);
        FData.assign(data.begin(), data.end());
    }
    catch (const EEndOfData&)
    {
        throw EInvalidBitmap();
    }
}

std::vector<std::uint32_t> BitmapFile::Pixels() const
{
    const std::size_t count = std::size_t(FWidth) * FHeight;
    if (count == 0)
        return {};

    // The system turns the file's pixels, whatever their kind, into those of a picture of 32 bits from the top line.
    const BITMAPINFO target{{sizeof(BITMAPINFOHEADER), FWidth, -FHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
    const Owned<HDC, DeleteDC> context(CreateCompatibleDC(nullptr));
    if (!context)
        RaiseLastOSError();
    void* bits = nullptr;
    const Owned<HBITMAP, DeleteObject> picture(
        CreateDIBSection(context.get(), &target, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!picture)
        RaiseLastOSError();
    auto* const decoded = static_cast<std::uint32_t*>(bits);
    // What runs leave out keeps this.
    std::fill_n(decoded, count, White);

    const struct
    {
        BITMAPINFOHEADER Header;
        std::array<std::uint32_t, 256> Colours;
    } source{{sizeof(BITMAPINFOHEADER), FWidth, FTopDown ? -FHeight : FHeight, 1, FBits, FCompression,
              static_cast<DWORD>(FData.size()), 0, 0, 0, 0},
             FColours};
    const int lines = SetDIBits(context.get(), picture.get(), 0, static_cast<UINT>(FHeight), FData.data(),
                                reinterpret_cast<const BITMAPINFO*>(&source), DIB_RGB_COLORS);
    GdiFlush();
    if (lines == 0)
        throw EInvalidBitmap();

    std::vector<std::uint32_t> pixels(count);
    std::transform(decoded, decoded + count, pixels.begin(), [](std::uint32_t pixel) { return pixel & White; });
    return pixels;
}

BitmapFile ReadBitmapFile(const std::wstring& path)
{
    return BitmapFile(ReadFileData(path));
}

} // namespace tovex
