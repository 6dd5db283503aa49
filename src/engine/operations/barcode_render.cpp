#include "engine/operations/barcode_render.h"

#include "engine/operations/zint_symbol.h"
#include "foundation/driver_error.h"
#include "foundation/log_file.h"
#include "foundation/translation.h"
#include "platform/code_page.h"
#include "platform/format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <optional>
#include <zint.h>

namespace tovex
{
namespace
{

// Bar and space widths in modules, by symbol value.
constexpr std::array<std::string_view, 103> Code128Patterns = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131",
};

constexpr int StartA = 103;
constexpr int StartB = 104;
constexpr int StartC = 105;
constexpr std::array<std::string_view, 3> StartPatterns = {"211412", "211214", "211232"};
constexpr std::string_view StopPattern = "2331112";
constexpr int Code128Modulus = 103;

const std::array<std::wstring_view, 10> BarcodeNames = {
    L"Code128A", L"Code128B", L"Code128C", L"QR code", L"Code128 auto",
    L"Code39",   L"Code93",   L"ITF14",    L"UPCA",    L"UPCE",
};

constexpr std::size_t ITF14Digits = 14;

[[noreturn]] void RaiseInvalidChar(int type, std::wstring_view text)
{
    RaiseError(
        DriverCode::Unknown,
        Format(L"'%s' - %s %s", text, GetRes(Translatable(L"неверный символ для штрихкода")), GetBarcodeName(type)));
}

// Set A holds the blank to the underscore, then the control characters; set B the blank to the tilde. The rows of the
// function characters are never reached from text.
std::optional<int> Code128Value(int type, wchar_t character)
{
    if (character >= 0x20 && character <= 0x5F)
        return character - 0x20;
    if (type == BarcodeKind::Code128A && character < 0x20)
        return character + 64;
    if (type == BarcodeKind::Code128B && character >= 0x60 && character <= 0x7E)
        return character - 0x20;
    return std::nullopt;
}

// Each digit of a pattern is the width of a bar, then of a space, and so on; 1 is a black dot.
void AppendBars(Bytes& dots, std::string_view pattern)
{
    Byte colour = 1;
    for (const char width : pattern)
    {
        dots.insert(dots.end(), static_cast<std::size_t>(width - '0'), colour);
        colour ^= 1;
    }
}

Bytes EncodeCode128(int type, const std::wstring& text)
{
    std::vector<int> values;
    if (type == BarcodeKind::Code128C)
    {
        Bytes digits = ToAnsi(text);
        if (digits.size() % 2 != 0)
            digits.insert(digits.begin(), '0');
        for (std::size_t i = 0; i < digits.size(); i += 2)
        {
            const Byte high = digits[i], low = digits[i + 1];
            if (!std::isdigit(high) || !std::isdigit(low))
                RaiseInvalidChar(type, FromAnsi(ByteView(digits).subspan(i, 2)));
            values.push_back((high - '0') * 10 + (low - '0'));
        }
    }
    else
    {
        for (const wchar_t character : text)
        {
            const std::optional<int> value = Code128Value(type, character);
            if (!value)
                RaiseInvalidChar(type, std::wstring(1, character));
            values.push_back(*value);
        }
    }

    const int start = StartA + type;
    int checksum = start;
    Bytes dots;
    AppendBars(dots, StartPatterns[type]);
    for (std::size_t position = 0; position < values.size(); ++position)
    {
        AppendBars(dots, Code128Patterns[values[position]]);
        checksum = (checksum + values[position] * static_cast<int>(position + 1)) % Code128Modulus;
    }
    AppendBars(dots, Code128Patterns[checksum % Code128Modulus]);
    AppendBars(dots, StopPattern);
    return dots;
}

// The first row of the symbol, and one white module after it.
Bytes EncodeWithZint(int symbology, const std::wstring& text)
{
    const ZintSymbol symbol(symbology, ZintText(symbology, text));
    Bytes dots;
    for (int column = 0; column <= symbol.Width(); ++column)
        dots.push_back(symbol.IsSet(0, column) ? 1 : 0);
    return dots;
}

Bytes Encode(int type, const std::wstring& text)
{
    switch (type)
    {
    case BarcodeKind::Code128A:
    case BarcodeKind::Code128B:
    case BarcodeKind::Code128C:
        return EncodeCode128(type, text);
    case BarcodeKind::Code128Auto:
        return EncodeWithZint(BARCODE_CODE128, text);
    case BarcodeKind::Code39:
        return EncodeWithZint(BARCODE_CODE39, text);
    case BarcodeKind::Code93:
        return EncodeWithZint(BARCODE_CODE93, text);
    case BarcodeKind::ITF14:
        return EncodeWithZint(BARCODE_ITF14, text);
    case BarcodeKind::UPCA:
        return EncodeWithZint(BARCODE_UPCA, text);
    case BarcodeKind::UPCE:
        return EncodeWithZint(BARCODE_UPCE, text);
    case BarcodeKind::Interleaved2of5:
        return EncodeWithZint(BARCODE_C25INTER, text);
    default:
        RaiseError(DriverCode::InvalidProperty, GetRes(Translatable(L"Неверный тип штрихкода")));
    }
}

// Eight dots a byte, the first in bit 7; the unused bits of the last byte are white.
Bytes DotsToBin(ByteView dots)
{
    Bytes packed((dots.size() + 7) / 8);
    for (std::size_t i = 0; i < dots.size(); ++i)
        if (dots[i] == 1)
            packed[i / 8] |= Byte(0x80 >> (i % 8));
    return packed;
}

} // namespace

std::wstring GetBarcodeName(int type)
{
    if (type >= 0 && type < static_cast<int>(BarcodeNames.size()))
        return std::wstring(BarcodeNames[type]);
    return GetRes(Translatable(L"Неизвестный штрихкод"));
}

std::wstring GetBarcodeTypes()
{
    std::wstring names;
    for (const std::wstring_view name : BarcodeNames)
        names += (names.empty() ? L"" : L"\r\n") + std::wstring(name);
    return names;
}

std::wstring GetBarcodeAlignments()
{
    return GetRes(Translatable(L"По центру")) + L"\r\n" + GetRes(Translatable(L"Влево")) + L"\r\n" +
           GetRes(Translatable(L"Вправо"));
}

int GetZintBarcodeType(int type)
{
    constexpr std::array Symbologies = {BARCODE_QRCODE, BARCODE_CODE128, BARCODE_CODE39, BARCODE_CODE93,
                                        BARCODE_ITF14,  BARCODE_UPCA,    BARCODE_UPCE,   BARCODE_PDF417,
                                        BARCODE_AZTEC,  BARCODE_C25INTER};
    if (type < BarcodeKind::QRCode || type > BarcodeKind::Interleaved2of5)
        InvalidProp(L"BarcodeType");
    return Symbologies[type - BarcodeKind::QRCode];
}

std::wstring ZintText(int symbology, std::wstring text)
{
    if (symbology == BARCODE_ITF14 && text.size() == ITF14Digits)
        text.resize(ITF14Digits - 1);
    return text;
}

void TBarcodeRender::CreateBarcode()
{
    Bytes dots = Encode(BarcodeType, Text);

    if (BarWidth < 1)
        RaiseError(DriverCode::Unknown, GetRes(Translatable(L"Недопустимое значение ширины штрихкода")));
    // Measured before the dots are made, so that a huge bar width cannot exhaust the memory.
    const std::int64_t width = std::int64_t(dots.size()) * BarWidth;
    Width = static_cast<int>(std::min<std::int64_t>(width, INT_MAX));
    GlobalLogger().Debug(L"Ширина печати: %d, Ширина ШК: %d", PrintWidth, Width);
    if (width > PrintWidth)
        RaiseError(DriverCode::InvalidProperty, GetRes(Translatable(L"Ширина штрихкода превышает ширину печати")));

    Bytes wide;
    wide.reserve(Width);
    for (const Byte dot : dots)
        wide.insert(wide.end(), static_cast<std::size_t>(BarWidth), dot);

    std::size_t margin = 0;
    if (Alignment == BarcodeAlignment::Right)
        margin = PrintWidth - Width;
    else if (Alignment == BarcodeAlignment::Center)
        margin = (PrintWidth - Width) / 2;
    else if (Alignment != BarcodeAlignment::Left)
        RaiseError(DriverCode::Unknown, GetRes(Translatable(L"Неизвестный тип выравнивания")));
    wide.insert(wide.begin(), margin, 0);
    BinData = DotsToBin(wide);
}

} // namespace tovex
