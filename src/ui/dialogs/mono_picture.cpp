#include "ui/dialogs/mono_picture.h"

#include "foundation/translation.h"
#include "platform/bitmap.h"
#include "platform/exception.h"
#include "platform/format.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tovex::ui
{
namespace
{

// Brightness in 0..255 by the usual weights of red, green and blue.
int Brightness(std::uint32_t pixel)
{
    const int blue = static_cast<int>(pixel & 0xFF);
    const int green = static_cast<int>((pixel >> 8) & 0xFF);
    const int red = static_cast<int>((pixel >> 16) & 0xFF);
    return (red * 299 + green * 587 + blue * 114) / 1000;
}

constexpr int MiddleGrey = 128;

} // namespace

MonoPicture LoadMonoPicture(const std::wstring& fileName)
{
    try
    {
        const BitmapFile bitmap = ReadBitmapFile(fileName);
        // A picture without dots is none, and the system makes no bitmap of it.
        if (bitmap.Width() <= 0 || bitmap.Height() <= 0)
            throw EInvalidBitmap();
        // Refused before its pixels are decoded. A picture larger than the page loads is kept whole for the view, and
        // cut where its lines are sent.
        if (std::int64_t{bitmap.Width()} * bitmap.Height() > MaxPictureDots)
            throw Exception(Format(
                GetRes(L"Картинка в файле %s размером %d × %d точек слишком велика: допускается не более %d точек"),
                fileName, bitmap.Width(), bitmap.Height(), MaxPictureDots));
        MonoPicture picture{bitmap.Width(), bitmap.Height(), {}};
        for (const std::uint32_t pixel : bitmap.Pixels())
            picture.Dots.push_back(Brightness(pixel) < MiddleGrey);
        return picture;
    }
    catch (const EInvalidBitmap&)
    {
        throw Exception(Format(GetRes(L"Файл %s не является точечным рисунком"), fileName));
    }
}

Bytes PictureLine(const MonoPicture& picture, int y)
{
    const int width = std::min(picture.Width, MaxPictureWidth);
    // Dots beyond the width stay clear, so that no stripe is printed at the picture's right edge.
    Bytes line(static_cast<std::size_t>((width + 7) / 8), 0);
    for (int x = 0; x < width; ++x)
        if (picture.Dot(x, y))
            line[static_cast<std::size_t>(x / 8)] |= static_cast<Byte>(1 << (x % 8));
    return line;
}

HBITMAP MakeBitmap(const MonoPicture& picture)
{
    struct
    {
        BITMAPINFOHEADER Header;
        std::array<RGBQUAD, 2> Colours;
    } info{{sizeof(BITMAPINFOHEADER), picture.Width, -picture.Height, 1, 1, BI_RGB, 0, 0, 0, 2, 2},
           {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}}};
    void* bits = nullptr;
    const HBITMAP bitmap =
        CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr)
        throw EOSError(GetLastError());
    // Lines of whole 32-bit words, the leftmost dot in the high bit; a set bit is white.
    const std::size_t stride = (static_cast<std::size_t>(picture.Width) + 31) / 32 * 4;
    auto* rows = static_cast<std::uint8_t*>(bits);
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x)
            if (!picture.Dot(x, y))
                rows[static_cast<std::size_t>(y) * stride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    return bitmap;
}

} // namespace tovex::ui
