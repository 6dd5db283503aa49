#include "engine/operations/fonts.h"

#include "engine/amounts.h"
#include "engine/arguments.h"
#include "engine/device_text.h"
#include "engine/models/printer_model.h"
#include "engine/operations/logical_devices.h"
#include "engine/operations/status.h"
#include "engine/operations/tables.h"
#include "engine/property_views.h"
#include "foundation/binary.h"
#include "foundation/device_family.h"
#include "foundation/device_texts.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "platform/scope.h"

#include <algorithm>
#include <array>

namespace tovex
{
namespace
{

// Table 8, row 1, field 23.
constexpr int FontSettingsTable = 8;
constexpr int DefaultFontField = 23;
constexpr std::size_t BrunvelTextLength = 248;
constexpr int UsualLineLength = 40;
// The bytes of the frame beside the text: code, password, flags and font.
constexpr std::size_t FontTextReserve = 7;

// Of the fonts that the driver knows by family: in dots.
struct FontSize
{
    int CharWidth;
    int Height;           // as the device prints normally
    int CompressedHeight; // when its setting asks for compressed print
};

constexpr FontSize UsualFonts[] = {
    {12, 25, 12}, {24, 45, 22}, {12, 12, 12}, {24, 25, 25}, {10, 19, 19},
    {12, 25, 12}, {12, 25, 12}, {12, 25, 12}, {24, 45, 22},
};

// The families whose lines are spaced apart have narrower fonts of one height.
constexpr int SpacedCharWidths[] = {9, 18, 9, 18, 11, 22, 7};
constexpr int SpacedHeight = 9;

// The fields of table 1, row 1, that choose compressed print or add to the height.
constexpr int SettingsTable = 1;
constexpr int JournalCompressionField = 31;
constexpr int ReceiptCompressionField = 32;
constexpr int NineFontCompressionField = 9;
constexpr int CompressionField = 25;
constexpr int SpacedWideCompressionField = 33;
constexpr int SpacedWideSpacingField = 31;
constexpr int SpacedSpacingField = 36;
// The spacing of the wide spaced families counts from this.
constexpr int SpacingBase = 5;

enum class HeightCorrection
{
    None,
    SpacedWide, // field 31 less 5; halved first while field 33 compresses
    Spaced      // half of field 36
};

struct FontSet
{
    int FontCount;
    int PrintWidth;
    int Font5PrintWidth; // the fifth font is narrower on some
    int SelectingField;  // 0 for none
    HeightCorrection Correction = HeightCorrection::None;
    bool Spaced = false;
};

constexpr int Unsupported = 0x37; // the device's "command is not supported"

constexpr int Halved(int value)
{
    return (value + 1) / 2;
}

std::optional<FontSet> FontSetOf(const TFiscalPrinter& printer, TDeviceModel family)
{
    switch (family)
    {
    case 1:
        return FontSet{2, 432, 432, 0};
    case 2:
    case 3:
    case 4:
    case 6:
    case 12:
    case 15:
        return FontSet{7, 432, 400,
                       printer.UseJournalRibbon   ? JournalCompressionField
                       : printer.UseReceiptRibbon ? ReceiptCompressionField
                                                  : -1};
    case 16:
        return FontSet{9, 384, 380, NineFontCompressionField};
    case 10:
        return FontSet{7, 600, 600, CompressionField};
    case 11:
        return FontSet{7, 432, 432, CompressionField};
    case 9:
        return FontSet{7, 384, 384, CompressionField};
    case 13:
    case 14:
        return FontSet{7, 600, 600, SpacedWideCompressionField, HeightCorrection::SpacedWide};
    case 7:
    case 8:
        return FontSet{7, 360, 360, 0, HeightCorrection::Spaced, true};
    default:
        return std::nullopt;
    }
}

// A one-byte field of table 1, row 1. A failure gives its result.
int ReadByte(TFiscalPrinter& printer, int field, int& value)
{
    printer.FieldSize = 1;
    printer.FieldType = false;
    const int result = printer.Send(printer.Command(Cmd::ReadTable).Byte(SettingsTable).Word(1).Byte(field));
    if (result == DriverCode::Success)
        value = Get_ValueOfFieldInteger(printer);
    return result;
}

// The metrics of the older devices, which do not report them.
int GetFontParams(TFiscalPrinter& printer)
{
    const std::optional<FontSet> set = FontSetOf(printer, GetModel(printer));
    if (!set)
        return printer.SetResult(Unsupported, TPrinterError::GetDescription(Unsupported, false));
    if (set->SelectingField < 0)
        return printer.InvalidParam(L"TapeType");

    int compression = 0;
    if (set->SelectingField != 0)
        if (const int result = ReadByte(printer, set->SelectingField, compression))
            return result;

    printer.FontCount = static_cast<Byte>(set->FontCount);
    if (printer.FontType < 1 || printer.FontType > set->FontCount)
        return printer.InvalidParam(L"FontType");
    const int index = printer.FontType - 1;
    const FontSize& font = UsualFonts[index];
    printer.PrintWidth = static_cast<std::uint16_t>(printer.FontType == 5 ? set->Font5PrintWidth : set->PrintWidth);
    printer.CharWidth = static_cast<Byte>(set->Spaced ? SpacedCharWidths[index] : font.CharWidth);
    int height = set->Spaced ? SpacedHeight : compression != 0 ? font.CompressedHeight : font.Height;

    int spacing = 0;
    if (set->Correction == HeightCorrection::SpacedWide)
    {
        if (const int result = ReadByte(printer, SpacedWideSpacingField, spacing))
            return result;
        height += (compression != 0 ? Halved(spacing) : spacing) - SpacingBase;
    }
    else if (set->Correction == HeightCorrection::Spaced)
    {
        if (const int result = ReadByte(printer, SpacedSpacingField, spacing))
            return result;
        height += Halved(spacing);
    }
    printer.CharHeight = static_cast<Byte>(height);
    return printer.ClearResult();
}

// The font file: "SPF", one byte not read, the number of characters, their width and height in dots, then for each
// character its code and its image.
constexpr std::string_view FontFileMark = "SPF";
constexpr std::size_t FontFileHeader = 9;

// Memory-card files of type 0 and 1 have a least size, and a file above it is closed by an empty block.
constexpr std::size_t CardBlockSize = 128;
constexpr std::size_t CardFileSizes[] = {28672, 491520};

std::size_t ImageSize(int width, int height)
{
    return static_cast<std::size_t>((width + 7) / 8) * static_cast<std::size_t>(height);
}

} // namespace

int GetFontMetrics(TFiscalPrinter& printer)
{
    printer.ECRInput.clear();
    printer.ECROutput.clear();
    if (!printer.DeviceMetricsRead && !printer.ExDeviceMetricsRead)
        if (const int result = GetDeviceMetrics(printer))
            return result;
    if (!printer.ProtocolAtLeast(1, 5))
        return GetFontParams(printer);
    return printer.Send(printer.Command(Cmd::GetFontMetrics).Byte(GetFontType(printer)));
}

int ReadDefaultFont(TFiscalPrinter& printer)
{
    if (printer.DefaultFont != 0)
        return printer.DefaultFont;
    if (IsModelType2(printer.CurrentModel().ModelID))
        return printer.DefaultFont = 1;

    const ScopedValue password(printer.Password, printer.SysAdminPassword);
    const ScopedValue table(printer.TableNumber, FontSettingsTable);
    const ScopedValue row(printer.RowNumber, 1);
    const ScopedValue field(printer.FieldNumber, DefaultFontField);
    printer.DefaultFont = ReadTable(printer) == DriverCode::Success ? Get_ValueOfFieldInteger(printer) : 1;
    return printer.DefaultFont;
}

int PrintStringWithFont(TFiscalPrinter& printer)
{
    CommandBuilder command = printer.Command(Cmd::PrintStringWithFont).Byte(GetTapeType(printer));
    command.Byte(GetFontType(printer));
    if (printer.GetPrinterModel().GetCapBrunvel())
        return printer.Send(command.Data(Slice(GetPrintString(printer), 0, BrunvelTextLength)));
    return printer.Send(command.Data(GetStringForPrinting(printer, FontTextReserve)));
}

int LoadFontSymbol(TFiscalPrinter& printer)
{
    const int width = CheckWordProp(printer.SymbolWidth, L"SymbolWidth");
    const int height = CheckWordProp(printer.SymbolHeight, L"SymbolHeight");
    return printer.Send(printer.BareCommand(Cmd::LoadFontSymbol)
                            .Byte(CheckByteProp(printer.SymbolCode, L"SymbolCode"))
                            .Word(width)
                            .Word(height)
                            .Payload(Slice(printer.BlockData, 0, ImageSize(width, height)), L"BlockData"));
}

int LoadFont(TFiscalPrinter& printer)
{
    const Bytes file = ReadFileData(printer.FileName);
    if (file.size() < FontFileHeader || !std::ranges::equal(Slice(file, 0, FontFileMark.size()), FontFileMark))
        throw Exception(L"Invalid SPF file format");
    const int count = file[4];
    if (count == 0)
        throw Exception(L"Invalid SPF file format (symbol count = 0)");
    const int width = file[5] | file[6] << 8;
    const int height = file[7] | file[8] << 8;
    const std::size_t recordSize = 1 + ImageSize(width, height);
    // A cut file would load some characters and leave the font half replaced.
    if (file.size() < FontFileHeader + count * recordSize)
        throw Exception(L"Invalid SPF file format");

    printer.SymbolWidth = width;
    printer.SymbolHeight = height;
    for (int symbol = 0; symbol < count; ++symbol)
    {
        const ByteView record = Slice(file, FontFileHeader + symbol * recordSize, recordSize);
        printer.SymbolCode = record[0];
        printer.BlockData = ToBytes(record.subspan(1));
        if (const int result = LoadFontSymbol(printer))
            return result;
    }
    return DriverCode::Success;
}

int ReadFontHash(TFiscalPrinter& printer)
{
    return printer.Send(printer.BareCommand(Cmd::ReadFontHash).DWord(0));
}

int LoadBlockOnSDCard(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::LoadBlockOnSDCard)
                            .Byte(CheckByteProp(printer.FileType, L"FileType"))
                            .Word(CheckWordProp(printer.BlockNumber, L"BlockNumber"))
                            .Data(Slice(printer.BlockData, 0, CardBlockSize)));
}

int LoadFileOnSDCard(TFiscalPrinter& printer)
{
    const Bytes file = ReadFileData(printer.FileName);
    const bool sized = printer.FileType >= 0 && printer.FileType < std::ssize(CardFileSizes);
    const std::size_t least = sized ? CardFileSizes[printer.FileType] : 0;
    if (file.size() < least)
        throw Exception(L"Invalid file size");

    printer.BlockNumber = 0;
    std::size_t offset = 0;
    do
    {
        printer.BlockData = ToBytes(Slice(file, offset, CardBlockSize));
        if (const int result = LoadBlockOnSDCard(printer))
            return result;
        ++printer.BlockNumber;
        offset += CardBlockSize;
    } while (offset < file.size());

    if (sized && file.size() > least)
    {
        printer.BlockData.clear();
        return LoadBlockOnSDCard(printer);
    }
    return DriverCode::Success;
}

int GetCharLineLength(TFiscalPrinter& printer)
{
    if (printer.Devices.LDCharLineLength != 0)
        return printer.ClearResult();
    const ScopedValue password(printer.Password, printer.SysAdminPassword);
    printer.FontType = 1;
    if (const int result = GetFontMetrics(printer))
        return result;
    printer.Devices.LDCharLineLength =
        printer.CharWidth != 0 ? printer.PrintWidth / printer.CharWidth : static_cast<int>(UsualLineLength);
    return SetParamLD(printer);
}

int CharLineLength(const TFiscalPrinter& printer)
{
    return printer.Devices.LDCharLineLength;
}

} // namespace tovex
