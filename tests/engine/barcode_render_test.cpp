#include "engine/operations/barcode_render.h"
#include "foundation/driver_error.h"
#include "support/checks.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

TBarcodeRender Render(int type, std::wstring text, int printWidth = 4000, int alignment = BarcodeAlignment::Left,
                      int barWidth = 1)
{
    TBarcodeRender render;
    render.BarcodeType = type;
    render.Text = std::move(text);
    render.PrintWidth = printWidth;
    render.Alignment = alignment;
    render.BarWidth = barWidth;
    render.CreateBarcode();
    return render;
}

// The result code that the rendering raises.
int CodeOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const std::exception& error)
    {
        return ResultCodeOf(error);
    }
    return 0;
}

// zint chooses set B for text with lower-case letters and no run of four digits, and set C for an even run of digits
// alone, so its symbols check every pattern of the driver's own table, the check character and the stop pattern. zint
// takes no more than 60 characters a symbol.
TEST(BarcodeRender, TheOwnCode128TablesAgreeWithZintModuleForModule)
{
    std::vector<std::pair<int, std::wstring>> texts = {{BarcodeKind::Code128B, L"a"}};
    for (wchar_t c = 0x20; c <= 0x7E; ++c)
    {
        if (texts.back().second.size() >= 50)
            texts.emplace_back(BarcodeKind::Code128B, L"a");
        texts.back().second += std::wstring(1, c) + (c >= L'0' && c <= L'9' ? L"x" : L"");
    }
    for (int half = 0; half < 2; ++half)
    {
        std::wstring digits;
        for (int value = 50 * half; value < 50 * (half + 1); ++value)
            digits += std::to_wstring(value / 10) + std::to_wstring(value % 10);
        texts.emplace_back(BarcodeKind::Code128C, digits);
    }

    for (const auto& [type, text] : texts)
    {
        const TBarcodeRender own = Render(type, text);
        const TBarcodeRender zint = Render(BarcodeKind::Code128Auto, text);
        // zint's symbol is read with one white module after it.
        EXPECT_EQ(own.Width + 1, zint.Width);
        EXPECT_EQ(own.BinData, Bytes(zint.BinData.begin(), zint.BinData.begin() + own.BinData.size()));
    }
}

TEST(BarcodeRender, SetsAAndCTakeWhatTheyHoldAndSetCPadsAnOddText)
{
    // Set A: the blank to the underscore, then the control characters from value 64.
    EXPECT_EQ(Render(BarcodeKind::Code128A, L"A\x01").BinData.size(), (11 * 4 + 13 + 7) / 8);
    EXPECT_EQ(Render(BarcodeKind::Code128C, L"12345").BinData, Render(BarcodeKind::Code128C, L"012345").BinData);

    // Start, check and stop alone: 35 dots, the first bar in bit 7, the stop ending on a bar.
    const TBarcodeRender empty = Render(BarcodeKind::Code128A, L"");
    EXPECT_EQ(empty.Width, 35);
    ASSERT_EQ(empty.BinData.size(), 5u);
    EXPECT_EQ(empty.BinData[0], 0xD0); // 11 01 0000: start A is 2 1 1 4 1 2
    EXPECT_EQ(empty.BinData[4], 0x60); // the stop 2 3 3 1 1 1 2 ends with a space and two dots of bar
}

TEST(BarcodeRender, ACharacterThatTheSetLacksIsRefused)
{
    const std::pair<int, std::wstring> cases[] = {
        {BarcodeKind::Code128A, L"a"},    {BarcodeKind::Code128A, L"\x0441"}, // would be "A" by its low byte
        {BarcodeKind::Code128B, L"\x7F"}, {BarcodeKind::Code128B, L"\x0161"},
        {BarcodeKind::Code128C, L"  "}, // would be function value 100
        {BarcodeKind::Code128C, L"12a4"},
    };
    for (const auto& [type, text] : cases)
        EXPECT_EQ(CodeOf([&] { Render(type, text); }), DriverCode::Unknown) << type << " " << ToUtf8(text);

    EXPECT_EQ(FailureOf([] { Render(BarcodeKind::Code128A, L"Xa"); }), L"'a' - неверный символ для штрихкода Code128A");
    EXPECT_EQ(FailureOf([] { Render(BarcodeKind::Code128C, L"1a"); }),
              L"'1a' - неверный символ для штрихкода Code128C");
    EXPECT_NE(FailureOf([] { Render(BarcodeKind::UPCA, L"12x"); }), NoFailure);
}

TEST(BarcodeRender, TheLineIsWidenedThenAlignedWithinThePrintWidth)
{
    const TBarcodeRender narrow = Render(BarcodeKind::Code128A, L"", 100, BarcodeAlignment::Left, 1);
    const TBarcodeRender wide = Render(BarcodeKind::Code128A, L"", 100, BarcodeAlignment::Left, 2);
    EXPECT_EQ(wide.Width, 70);
    EXPECT_EQ(wide.BinData[0], 0xF3); // 1111 00 11: each dot twice

    // 100 - 35 = 65 white dots before it, or 32 when centred.
    const TBarcodeRender right = Render(BarcodeKind::Code128A, L"", 100, BarcodeAlignment::Right);
    EXPECT_EQ(right.Width, 35);
    EXPECT_EQ(right.BinData.size(), 13u);
    EXPECT_EQ(Bytes(right.BinData.begin(), right.BinData.begin() + 8), Bytes(8));
    EXPECT_EQ(right.BinData[8], 0x68); // dot 65 is bit 6 of byte 8
    const TBarcodeRender centred = Render(BarcodeKind::Code128A, L"", 100, BarcodeAlignment::Center);
    EXPECT_EQ(Bytes(centred.BinData.begin(), centred.BinData.begin() + 5), Bytes({0, 0, 0, 0, 0xD0}));

    // Exactly as wide as the paper is fine; a dot more is not.
    EXPECT_EQ(Render(BarcodeKind::Code128A, L"", 35).Width, 35);
    EXPECT_EQ(CodeOf([] { Render(BarcodeKind::Code128A, L"", 34); }), DriverCode::InvalidProperty);
    EXPECT_EQ(FailureOf([] { Render(BarcodeKind::Code128A, L"", 34); }), L"Ширина штрихкода превышает ширину печати");
    EXPECT_EQ(narrow.BinData.size(), 5u);
}

TEST(BarcodeRender, WhatCannotBeDrawnAsOneLineIsAnError)
{
    struct Case
    {
        int Type, BarWidth, Alignment, Code;
        std::wstring Message;
    };
    const Case cases[] = {
        {BarcodeKind::QRCode, 2, BarcodeAlignment::Left, -9, L"Неверный тип штрихкода"},
        {BarcodeKind::PDF417, 2, BarcodeAlignment::Left, -9, L"Неверный тип штрихкода"},
        {13, 2, BarcodeAlignment::Left, -9, L"Неверный тип штрихкода"},
        // No line at all would be printed as if it were the barcode.
        {BarcodeKind::Code128B, 0, BarcodeAlignment::Left, -8, L"Недопустимое значение ширины штрихкода"},
        {BarcodeKind::Code128B, -1, BarcodeAlignment::Left, -8, L"Недопустимое значение ширины штрихкода"},
        {BarcodeKind::Code128B, 1, 3, -8, L"Неизвестный тип выравнивания"},
        // A bar width that would need gigabytes of dots is measured first.
        {BarcodeKind::Code128B, 1 << 30, BarcodeAlignment::Left, -9, L"Ширина штрихкода превышает ширину печати"},
    };
    for (const Case& c : cases)
    {
        const auto render = [&] { Render(c.Type, L"1", 1000, c.Alignment, c.BarWidth); };
        EXPECT_EQ(CodeOf(render), c.Code) << ToUtf8(c.Message);
        EXPECT_EQ(FailureOf(render), c.Message);
    }
}

TEST(BarcodeRender, ZintTakesTheOtherLinearSymbologies)
{
    // ITF-14 with its check digit is cut to the 13 that zint completes; 13 or 15 digits go as they are.
    EXPECT_EQ(Render(BarcodeKind::ITF14, L"15400141288763").BinData,
              Render(BarcodeKind::ITF14, L"1540014128876").BinData);
    EXPECT_EQ(CodeOf([] { Render(BarcodeKind::ITF14, L"154001412887631"); }), DriverCode::Unknown);
    for (const int type :
         {BarcodeKind::Code39, BarcodeKind::Code93, BarcodeKind::UPCA, BarcodeKind::UPCE, BarcodeKind::Interleaved2of5})
        EXPECT_GT(Render(type, L"01234565").Width, 40) << type;

    EXPECT_EQ(GetBarcodeTypes(), L"Code128A\r\nCode128B\r\nCode128C\r\nQR code\r\nCode128 auto\r\nCode39\r\nCode93\r\n"
                                 L"ITF14\r\nUPCA\r\nUPCE");
    EXPECT_EQ(GetBarcodeName(10), L"Неизвестный штрихкод");
    EXPECT_EQ(GetBarcodeAlignments(), L"По центру\r\nВлево\r\nВправо");
}

} // namespace
} // namespace tovex::test
