// A picture as the device's graphics memory holds it: one bit a dot, dark dots printed.
#pragma once

#include "platform/bytes.h"
#include "platform/win32.h"

#include <string>
#include <vector>

namespace tovex::ui
{

// The page loads lines of at most 320 dots, and 200 of them.
constexpr int MaxPictureWidth = 320;
constexpr int MaxPictureLines = 200;
// Decoded, a picture takes four bytes a dot. No real picture file comes near this many, while runs can declare a
// picture of any size in a few bytes.
constexpr int MaxPictureDots = 4000 * 4000;

struct MonoPicture
{
    int Width = 0;
    int Height = 0;
    std::vector<bool> Dots; // line by line from the top, true where the dot is printed

    bool Dot(int x, int y) const { return Dots[static_cast<std::size_t>(y) * Width + x]; }
};

// A bitmap file of any colour depth; a colour dot is printed where it is darker than middle grey. Raises when the
// file is no bitmap, or its picture has more dots than any real one.
MonoPicture LoadMonoPicture(const std::wstring& fileName);

// Line y as the device takes it: the first dots up to the width of 320 in bytes, the leftmost dot in bit 0.
Bytes PictureLine(const MonoPicture& picture, int y);

// A black and white bitmap of the picture, for showing it; the caller deletes it.
HBITMAP MakeBitmap(const MonoPicture& picture);

} // namespace tovex::ui
