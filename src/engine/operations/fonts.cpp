#include "engine/operations/fonts.h"

#include "engine/amounts.h"
#include "engine/arguments.h"
#include "engine/device_text.h"
#include "engine/models/printer_model.h"
#include "engine/operations/status.h"
#include "engine/operations/tables.h"
#include "engine/property_views.h"
#include "foundation/device_family.h"
#include "foundation/device_texts.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "platform/scope.h"

#include <algorithm>
#include <optional>
#include <span>

namespace tovex
{
namespace
{

// Table 8, row 1, field 23.
constexpr int FontSettingsTable = 8;
// Where old devices keep the settings that choose between normal and compressed fonts: row 1 of table 1.
constexpr int ModeTable = 1;
constexpr int DefaultFontField = 23;
constexpr std::size_t BrunvelTextLength = 248;
// The bytes of the frame beside the text: code, password, flags and font.
constexpr std::size_t FontTextReserve = 7;

struct FontRecord
{
    int CharWidth;
    int NormalHeight;
    int CompressedHeight;
};

// In dots.
constexpr FontRecord StandardFonts[] = {
    {12, 25, 12}, {24, 45, 22}, {12, 12, 12}, {24, 25, 25}, {10, 19, 19},
    {12, 25, 12}, {12, 25, 12}, {12, 25, 12}, {24, 45, 22},
};
constexpr FontRecord SpacedFonts[] = {
    {9, 9, 9}, {18, 9, 9}, {9, 9, 9}, {18, 9, 9}, {11, 9, 9}, {22, 9, 9}, {7, 9, 9},
};

enum class HeightCorrection
{
    None,
    SpacedWide, // field 31 less 5, halved when compressed
    Spaced,     // half of field 36
};

// The fonts of a device family that cannot tell them itself.
struct FontSet
{
    std::span<const FontRecord> Fonts;
    int PrintWidth;
    int Font5Width;    // the fifth font prints narrower on some
    int SelectorField; // ≠ 0 in it selects the compressed heights; 0 for none
    HeightCorrection Correction = HeightCorrection::None;
};

constexpr int RibbonSelector = -1; // field 31 for the journal, else 32 for the receipt

std::optional<FontSet> FontSetOf(TDeviceModel family)
{
    const auto standard = [](std::size_t count) { return std::span(StandardFonts).first(count); };
    switch (family)
    {
    case 1:
        return FontSet{standard(2), 432, 432, 0};
    case 2:
    case 3:
    case 4:
    case 6:
    case 12:
    case 15:
        return FontSet{standard(7), 432, 400, RibbonSelector};
    case 16:
        return FontSet{standard(9), 384, 380, 9};
    case 10:
        return FontSet{standard(7), 600, 600, 25};
    case 11:
        return FontSet{standard(7), 432, 432, 25};
    case 9:
        return FontSet{standard(7), 384, 384, 25};
    case 13:
    case 14:
        return FontSet{standard(7), 600, 600, 33, HeightCorrection::SpacedWide};
    case 7:
    case 8:
        return FontSet{SpacedFonts, 360, 360, 0, HeightCorrection::Spaced};
    default:
        return std::nullopt;
    }
}

// A one-byte number field of the first row of table 1.
int ReadModeByte(TFiscalPrinter& printer, int field, int& value)
{
    printer.FieldSize = 1;
    printer.FieldType = false;
    const int result = printer.Send(printer.Command(Cmd::ReadTable).Byte(ModeTable).Word(1).Byte(field));
    value = result == DriverCode::Success ? Get_ValueOfFieldInteger(printer) : 0;
    return result;
}

int HalfRounded(int value)
{
    return (value + 1) / 2;
}

int GetFontParams(TFiscalPrinter& printer)
{
    const std::optional<FontSet> set = FontSetOf(GetModel(printer));
    if (!set)
        return printer.SetResult(DeviceCode::CommandNotSupported,
                                 TPrinterError::GetDescription(DeviceCode::CommandNotSupported, false));

    int selector = set->SelectorField;
    if (selector == RibbonSelector)
    {
        if (!printer.UseJournalRibbon && !printer.UseReceiptRibbon)
            return printer.InvalidParam(L"TapeType");
        selector = printer.UseJournalRibbon ? 31 : 32;
    }
    int compressed = 0;
    if (selector != 0)
        if (const int result = ReadModeByte(printer, selector, compressed))
            return result;

    printer.FontCount = static_cast<Byte>(set->Fonts.size());
    if (printer.FontType < 1 || std::cmp_greater(printer.FontType, set->Fonts.size()))
        return printer.InvalidParam(L"FontType");
    const FontRecord& font = set->Fonts[printer.FontType - 1];
    printer.PrintWidth = static_cast<std::uint16_t>(printer.FontType == 5 ? set->Font5Width : set->PrintWidth);
    printer.CharWidth = static_cast<Byte>(font.CharWidth);
    int height = compressed != 0 ? font.CompressedHeight : font.NormalHeight;

    int spacing = 0;
    switch (set->Correction)
    {
    case HeightCorrection::None:
        break;
    case HeightCorrection::SpacedWide:
        if (const int result = ReadModeByte(printer, 31, spacing))
            return result;
        height += (compressed != 0 ? HalfRounded(spacing) : spacing) - 5;
        break;
    case HeightCorrection::Spaced:
        if (const int result = ReadModeByte(printer, 36, spacing))
            return result;
        height += HalfRounded(spacing);
        break;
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

// A row of whole bytes for each line of dots.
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
    // The request came with version 1.5 of the protocol.
    if (!printer.ProtocolAtLeast(1, 5))
        return GetFontParams(printer);
    return printer.Send(printer.Command(Cmd::GetFontMetrics).Byte(GetFontType(printer)));
}

int ReadDefaultFont(TFiscalPrinter& printer)
{
    if (printer.DefaultFont != 0)
        return printer.DefaultFont;
    if (IsModelType2(printer.GetPrinterModel().ModelID))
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

} // namespace tovex
