// Graphics memory: lines loaded and printed, and the barcodes that the device draws itself from a number or a text.
#include "support/simulator/graphics.h"
#include "support/simulator/printer.h"
#include "support/simulator/topics/topics.h"

namespace tovex::sim
{
namespace
{

// Keeps loaded picture lines in two maps by line number, one for 40-byte lines and one for lines
// of up to 64 bytes, both in the device's GraphicsMemory. The load commands fill the maps; the
// draw commands check their parameters and pass a range to PrintLines, which turns stored bytes
// into dot rows and appends them to Printed. Barcodes bypass this path: they go to the tape as
// text.
constexpr std::size_t ClassicLineSize = 40;
constexpr std::size_t MaxLineSize512 = 64;
constexpr int LastLine = 1520;
constexpr int FirstLogoLine = 65000, LastLogoLine = 65512;
constexpr int MaxHorizScale = 6;

GraphicsMemory& Memory(Device& device)
{
    return device.Part<GraphicsMemory>();
}

// Two separate ranges are valid, 0-1520 and 65000-65512; 1521, for instance, is refused.
void RequireLine(int line)
{
    Require((line >= 0 && line <= LastLine) || (line >= FirstLogoLine && line <= LastLogoLine), Error::BadParameters);
}

// The lowest bit is the leftmost dot. At scale 2 the byte 05h gives on, on, off, off, on, on and
// then ten dots off. A 40-byte line at scale 1 makes 320 dots.
DotRow Dots(OctetView line, int horizScale)
{
    DotRow row;
    for (const std::uint8_t byte : line)
        for (int bit = 0; bit < 8; ++bit)
            row.insert(row.end(), horizScale, (byte >> bit & 1) != 0);
    return row;
}

// Both ends are included, so first equal to last prints one line; a reversed range is an error.
void PrintLines(Device& device, const std::map<int, Octets>& lines, int first, int last, int vertScale, int horizScale)
{
    Require(first <= last, Error::BadParameters);
    for (int line = first; line <= last; ++line)
    {
        const auto found = lines.find(line);
        // A line that was not loaded prints as a blank row of 40 zero bytes instead of failing,
        // and is not added to the map.
        const DotRow row = Dots(found != lines.end() ? found->second : Octets(ClassicLineSize), horizScale);
        for (int copy = 0; copy < vertScale; ++copy)
            Memory(device).Printed.push_back(row);
    }
}

Octets LoadLine(Device& device, Request& request)
{
    // A single byte reaches 255 at most, inside the valid range, so RequireLine is not needed; the
    // same holds in DrawShort.
    const int line = request.U8();
    Memory(device).Lines[line] = request.Take(ClassicLineSize);
    return {request.Operator};
}

// Several lines at once only on a model with block graphics.
Octets LoadLines(Device& device, Request& request)
{
    const int first = request.U16();
    const OctetView data = request.Rest();
    const bool block = device.Model.Has(Capability::BlockGraphics);
    // Whole lines are required, which keeps the subspan below within the data.
    Require(data.size() % ClassicLineSize == 0 && (block || data.size() == ClassicLineSize), Error::BadParameters);
    for (std::size_t offset = 0; offset < data.size(); offset += ClassicLineSize)
    {
        const int line = first + static_cast<int>(offset / ClassicLineSize);
        RequireLine(line);
        Memory(device).Lines[line] = Octets(data.subspan(offset, ClassicLineSize));
    }
    return {request.Operator};
}

Octets DrawShort(Device& device, Request& request)
{
    // Declarators in one statement are evaluated left to right, so first is read before last. Two
    // reads as arguments of one call would have no such order.
    const int first = request.U8(), last = request.U8();
    PrintLines(device, Memory(device).Lines, first, last, 1, 1);
    return {request.Operator};
}

// The print flags follow only on some models; they do not change the picture.
Octets DrawWide(Device& device, Request& request)
{
    const int first = request.U16(), last = request.U16();
    RequireLine(first);
    RequireLine(last);
    PrintLines(device, Memory(device).Lines, first, last, 1, 1);
    return {request.Operator};
}

// A scale of 0 prints as 1.
Octets DrawScaled(Device& device, Request& request)
{
    // A model without the capability answers as if the command did not exist, before its
    // parameters are looked at.
    Require(device.Model.Has(Capability::ScaledGraphics), Error::UnknownCommand);
    const int first = request.U8(), last = request.U8();
    const int vertScale = std::max<int>(1, request.U8()), horizScale = std::max<int>(1, request.U8());
    PrintLines(device, Memory(device).Lines, first, last, vertScale, horizScale);
    return {request.Operator};
}

Octets Load512(Device& device, Request& request)
{
    Require(device.Model.Has(Capability::Graphics512), Error::UnknownCommand);
    const std::size_t size = request.U8();
    const int first = request.U16(), count = request.U16();
    const int buffer = request.U8();
    // The buffer number is checked for range but selects nothing: both values fill the same map.
    Require(size >= 1 && size <= MaxLineSize512 && buffer <= 1, Error::BadParameters);
    const OctetView data = request.Rest();
    // Two lines of 64 bytes need exactly 128. With a count of 0 the data must be empty, and
    // nothing is stored.
    Require(data.size() == size * count, Error::BadParameters);
    for (int line = 0; line < count; ++line)
    {
        RequireLine(first + line);
        Memory(device).Lines512[first + line] = Octets(data.subspan(line * size, size));
    }
    return {request.Operator};
}

Octets Print512(Device& device, Request& request)
{
    Require(device.Model.Has(Capability::Graphics512), Error::UnknownCommand);
    const int first = request.U16(), last = request.U16();
    const int vertScale = request.U8(), horizScale = request.U8();
    request.U8(); // print flags
    // Unlike DrawScaled, a scale of 0 is an error here.
    Require(vertScale >= 1 && horizScale >= 1 && horizScale <= MaxHorizScale, Error::BadParameters);
    PrintLines(device, Memory(device).Lines512, first, last, vertScale, horizScale);
    return {request.Operator};
}

// An EAN-13 of the twelve digits given and its check digit; the tape shows the digits.
Octets PrintNumberBarcode(Device& device, Request& request)
{
    const std::uint64_t number = request.Int(5);
    // Five bytes can hold up to 1,099,511,627,775, which has thirteen digits. Without this limit
    // 12 - digits.size() would wrap around to a huge length.
    Require(number <= 999'999'999'999, Error::BadParameters);
    std::string digits = std::to_string(number);
    // Leading zeros restore the width: 4601234 becomes 000004601234.
    Print(device, std::string(12 - digits.size(), '0') + digits);
    return {request.Operator};
}

Octets PrintTextBarcode(Device& device, Request& request)
{
    // Consumed first so that these bytes do not end up in the printed text.
    request.Take(5); // height, bar width, text position, font and symbology
    Print(device, ToText(request.Rest()));
    return {request.Operator};
}

// Loading works without paper; commands that print require it. Sizes include the line number: 1 +
// 40 for C0h, at least 2 + 40 for C4h.
constexpr Command Commands[] = {
    {0x4D, Access::Cashier, 7, Needs::Paper, Print512},
    {0x4E, Access::Cashier, AtLeast(6), Needs::Nothing, Load512},
    {0x4F, Access::Cashier, 4, Needs::Paper, DrawScaled},
    {0xC0, Access::Cashier, 41, Needs::Nothing, LoadLine},
    {0xC1, Access::Cashier, 2, Needs::Paper, DrawShort},
    {0xC2, Access::Cashier, 5, Needs::Paper, PrintNumberBarcode},
    {0xC3, Access::Cashier, {4, 5}, Needs::Paper, DrawWide},
    {0xC4, Access::Cashier, AtLeast(2 + ClassicLineSize), Needs::Nothing, LoadLines},
    {0xCB, Access::Cashier, AtLeast(6), Needs::Paper, PrintTextBarcode},
};

} // namespace

Topic GraphicsCommands()
{
    return Commands;
}

} // namespace tovex::sim
