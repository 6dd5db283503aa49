#include "engine/operations/picture.h"

#include "foundation/driver_error.h"
#include "foundation/translation.h"

namespace tovex
{
namespace
{

constexpr std::uint32_t Black = 0;

[[noreturn]] void RaiseInvalidBitmap()
{
    RaiseError(DriverCode::Unknown, GetRes(Translatable(L"Файл изображения не является точечным рисунком Windows")));
}

} // namespace

BitmapFile ReadBitmap(const std::wstring& path)
{
    try
    {
        return ReadBitmapFile(path);
    }
    catch (const EInvalidBitmap&)
    {
        RaiseInvalidBitmap();
    }
}

Picture PictureOf(const BitmapFile& bitmap)
{
    std::vector<std::uint32_t> pixels;
    try
    {
        pixels = bitmap.Pixels();
    }
    catch (const EInvalidBitmap&)
    {
        RaiseInvalidBitmap();
    }
    Picture picture(bitmap.Width(), bitmap.Height());
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.SetBlack(x, y, pixels[std::size_t(y) * picture.Width() + x] == Black);
    return picture;
}

} // namespace tovex
