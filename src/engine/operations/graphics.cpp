#include "engine/operations/graphics.h"

#include "engine/arguments.h"
#include "engine/models/printer_model.h"
#include "foundation/translation.h"
#include "platform/scope.h"

#include <algorithm>

namespace tovex
{
namespace
{

// The line numbers of graphics memory: the picture area, and a range that some models keep for their logos.
constexpr int FirstLogoLine = 65000;
constexpr int LastLogoLine = 65512;

constexpr int MaxPictureHeight = 1200;
constexpr int MaxHorizScale512 = 6;

// The bytes of a command beside the lines: code, password and line number (C4h), or code, password, line length,
// first line, count and buffer type (4Eh), with a little to spare.
constexpr int BlockCommandReserve = 10;
constexpr int BlockCommandReserve512 = 12;

int GetGraphicsLine(int value, std::wstring_view name)
{
    const bool inPictureArea = value >= 0 && value <= MaxGraphicsLine;
    const bool inLogoArea = value >= FirstLogoLine && value <= LastLogoLine;
    if (!inPictureArea && !inLogoArea)
        InvalidProp(name);
    return value;
}

// Commands that carry a line number in one byte.
int GetShortGraphicsLine(int value, std::wstring_view name)
{
    return CheckByteProp(GetGraphicsLine(value, name), name);
}

// How many lines of `lineSize` bytes fit one command of the model. A model that claims less room than one line still
// gets one, which it may refuse, rather than none in an endless loop.
int LinesPerCommand(TFiscalPrinter& printer, int reserve, int lineSize)
{
    return std::max(1, (printer.GetPrinterModel().GetMaxCmdLength() - reserve) / lineSize);
}

// Bit k of byte b is dot 8b + k.
Bytes PackRow(const Picture& picture, int y, int size)
{
    Bytes line(size);
    for (int x = 0; x < size * 8; ++x)
        if (picture.IsBlack(x, y))
            line[x / 8] |= Byte(1 << (x % 8));
    return line;
}

int LineSize512(const TFiscalPrinter& printer, const Picture& picture)
{
    const int size = printer.GraphBufferType != 0 ? MaxLineBytes512 : ClassicLineBytes;
    return std::min(size, (picture.Width() + 7) / 8);
}

// Rows first to first + count - 1, counted from 1, as far as the picture goes.
struct Block512
{
    Bytes Data;
    int Lines = 0;
    bool Done = false;
};

Block512 GetBlockData512(const TFiscalPrinter& printer, const Picture& picture, int first, int count)
{
    Block512 block;
    int last = first + count - 1;
    if (last >= picture.Height())
    {
        last = picture.Height();
        block.Done = true;
    }
    const int size = LineSize512(printer, picture);
    for (int row = first; row <= last; ++row)
        Append(block.Data, PackRow(picture, row - 1, size));
    block.Lines = std::max(0, last - first + 1);
    return block;
}

} // namespace

int LoadLineData(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::LoadLineData)
                            .Byte(CheckByteProp(GetLineNumber(printer), L"LineNumber"))
                            .Fixed(printer.LineData, ClassicLineBytes));
}

int LoadLineDataEx(TFiscalPrinter& printer)
{
    CommandBuilder command = printer.Command(Cmd::LoadLineDataEx).Word(GetLineNumber(printer));
    if (printer.GetPrinterModel().GetCapLoadBlockGraphics() && printer.LineData.size() >= ClassicLineBytes)
        return printer.Send(command.Payload(printer.LineData, L"LineData"));
    return printer.Send(command.Fixed(printer.LineData, ClassicLineBytes));
}

int WideLoadLineData(TFiscalPrinter& printer)
{
    printer.ClearResult();
    const ScopedValue data(printer.LineData);
    const ScopedValue line(printer.LineNumber);
    const Bytes whole = printer.LineData;
    const int start = GetLineNumber(printer);

    int blockSize = ClassicLineBytes;
    if (printer.GetPrinterModel().GetCapLoadBlockGraphics())
        blockSize = LinesPerCommand(printer, BlockCommandReserve, ClassicLineBytes) * ClassicLineBytes;

    // Empty data still load one line, which C4h fills with white.
    const std::size_t blocks = std::max<std::size_t>(1, (whole.size() + blockSize - 1) / blockSize);
    int result = DriverCode::Success;
    for (std::size_t block = 0; block < blocks && result == DriverCode::Success; ++block)
    {
        printer.LineNumber = start + static_cast<int>(block) * (blockSize / ClassicLineBytes);
        printer.LineData = ToBytes(Slice(whole, block * blockSize, blockSize));
        result = LoadLineDataEx(printer);
    }
    return result;
}

int Draw(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::Draw)
                            .Byte(GetShortGraphicsLine(printer.FirstLineNumber, L"FirstLineNumber"))
                            .Byte(GetShortGraphicsLine(printer.LastLineNumber, L"LastLineNumber")));
}

int DrawEx(TFiscalPrinter& printer)
{
    CommandBuilder command = printer.Command(Cmd::DrawEx)
                                 .Word(GetGraphicsLine(printer.FirstLineNumber, L"FirstLineNumber"))
                                 .Word(GetGraphicsLine(printer.LastLineNumber, L"LastLineNumber"));
    if (printer.GetPrinterModel().GetCapPrintFlagsGraphics())
        command.Byte(GetTapeType(printer));
    return printer.Send(command);
}

int DrawScale(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::DrawScale)
                            .Byte(GetShortGraphicsLine(printer.FirstLineNumber, L"FirstLineNumber"))
                            .Byte(GetShortGraphicsLine(printer.LastLineNumber, L"LastLineNumber"))
                            .Byte(CheckByteProp(printer.VertScale, L"VertScale"))
                            .Byte(CheckByteProp(printer.HorizScale, L"HorizScale")));
}

int LoadGraphics512(TFiscalPrinter& printer)
{
    const int bufferType = CheckIntProp(printer.GraphBufferType, 0, 1, L"GraphBufferType");
    const int lineLength = CheckIntProp(printer.LineLength, 1, MaxLineBytes512, L"LineLength");
    const int first = GetGraphicsLine(printer.FirstLineNumber, L"FirstLineNumber");
    const int count = GetLineNumber(printer);

    Bytes lines = printer.LineData;
    lines.resize(std::size_t(count) * lineLength);
    return printer.Send(printer.Command(Cmd::LoadGraphics512)
                            .Byte(lineLength)
                            .Word(first)
                            .Word(count)
                            .Byte(bufferType)
                            .Payload(lines, L"LineNumber"));
}

int PrintGraphics512(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::PrintGraphics512)
                            .Word(GetGraphicsLine(printer.FirstLineNumber, L"FirstLineNumber"))
                            .Word(GetGraphicsLine(printer.LastLineNumber, L"LastLineNumber"))
                            .Byte(CheckIntProp(printer.VertScale, 1, 255, L"VertScale"))
                            .Byte(CheckIntProp(printer.HorizScale, 1, MaxHorizScale512, L"HorizScale"))
                            .Byte(GetTapeType(printer)));
}

Bytes GetLineData(const TFiscalPrinter& printer, const Picture& picture, int y)
{
    Bytes line = PackRow(picture, y, ClassicLineBytes);
    if (printer.CenterImage)
    {
        // Centred in whole bytes.
        const int shift = std::max(0, (ClassicLineDots - picture.Width()) / 16);
        line.insert(line.begin(), shift, 0);
        line.resize(ClassicLineBytes);
    }
    return line;
}

int LoadGraphics(TFiscalPrinter& printer, const Picture& picture, int start)
{
    for (int y = 0; y < picture.Height(); ++y)
    {
        printer.LineNumber = start + y;
        printer.LineData = GetLineData(printer, picture, y);
        if (const int result = LoadLineDataEx(printer))
            return result;
    }
    return DriverCode::Success;
}

int LoadBlockGraphics(TFiscalPrinter& printer, const Picture& picture, int start)
{
    const int group = LinesPerCommand(printer, BlockCommandReserve, ClassicLineBytes);
    for (int first = 0; first < picture.Height(); first += group)
    {
        Bytes lines;
        for (int y = first; y < std::min(first + group, picture.Height()); ++y)
            Append(lines, GetLineData(printer, picture, y));
        printer.LineNumber = start + first;
        printer.LineData = std::move(lines);
        if (const int result = LoadLineDataEx(printer))
            return result;
    }
    return DriverCode::Success;
}

int LoadBlockGraphics512(TFiscalPrinter& printer, const Picture& picture)
{
    printer.ClearResult();
    const ScopedValue first(printer.FirstLineNumber);
    const int start = printer.FirstLineNumber;

    const int lineSize = LineSize512(printer, picture);
    if (lineSize == 0)
        RaiseError(DriverCode::Unknown, GetRes(Translatable(L"Изображение не содержит ни одной точки")));
    const int group = LinesPerCommand(printer, BlockCommandReserve512, lineSize);

    for (int row = 1;;)
    {
        printer.FirstLineNumber = start + row - 1;
        printer.LineLength = lineSize;
        Block512 block = GetBlockData512(printer, picture, row, group);
        if (block.Data.empty())
            break;
        printer.LineData = std::move(block.Data);
        printer.LineNumber = block.Lines;
        if (const int result = LoadGraphics512(printer))
            return result;
        row += block.Lines;
        if (block.Done)
            break;
    }
    return DriverCode::Success;
}

int LoadImage(TFiscalPrinter& printer)
{
    printer.ClearResult();
    const int start = printer.LineNumber == 0 ? 1 : printer.LineNumber;
    printer.FirstLineNumber = start;
    const ScopeExit keepStart([&] { printer.LineNumber = start; });

    // The size is checked before the pixels are decoded: runs can describe a huge picture in a few bytes.
    const BitmapFile bitmap = ReadBitmap(printer.FileName);
    if (bitmap.Width() > ClassicLineDots)
        RaiseError(DriverCode::InvalidProperty, GetRes(Translatable(L"Ширина картинки превышает допустимую")));
    if (bitmap.Height() > MaxPictureHeight)
        RaiseError(DriverCode::InvalidProperty, GetRes(Translatable(L"Высота картинки превышает допустимую")));
    const Picture picture = PictureOf(bitmap);

    const int result = printer.GetPrinterModel().GetCapLoadBlockGraphics() ? LoadBlockGraphics(printer, picture, start)
                                                                           : LoadGraphics(printer, picture, start);
    printer.LastLineNumber = picture.Height() + start - 1;
    return result;
}

} // namespace tovex
