// A picture as the printer sees it, dot by dot, and the Windows bitmap files that pictures come from.
#pragma once

#include "platform/bitmap.h"

#include <string>
#include <vector>

namespace tovex
{

// White where nothing was drawn. Only a pure black pixel of a file becomes a black dot: there is no grey threshold.
class Picture
{
public:
    Picture() = default;
    Picture(int width, int height) : FWidth(width), FHeight(height), FDots(std::size_t(width) * height) {}

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Dots outside the picture are white.
    bool IsBlack(int x, int y) const { return Contains(x, y) && FDots[Index(x, y)]; }
    void SetBlack(int x, int y, bool black = true)
    {
        if (Contains(x, y))
            FDots[Index(x, y)] = black;
    }

private:
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < FWidth && y < FHeight; }
    std::size_t Index(int x, int y) const { return std::size_t(y) * FWidth + x; }

    int FWidth = 0;
    int FHeight = 0;
    std::vector<bool> FDots;
};

// Every kind of Windows bitmap file that BitmapFile reads. Anything else, or a file cut short, raises result -8 with a
// message; a file that cannot be read raises the system's error.
BitmapFile ReadBitmap(const std::wstring& path);
Picture PictureOf(const BitmapFile& bitmap);

} // namespace tovex
