#include "engine/models/printer_model.h"
#include "engine/operations/barcode_render.h"
#include "engine/operations/barcodes.h"
#include "engine/operations/zint_symbol.h"
#include "support/barcode_reader.h"
#include "support/engine/engine_test.h"
#include "support/simulator/graphics.h"

#include <zint.h>

namespace tovex::test
{
namespace
{

class Barcodes : public EngineTest
{
protected:
    explicit Barcodes(const sim::Profile& profile = sim::Profile::Ffd12()) : EngineTest(profile)
    {
        ConnectDevice();
        Printer.WrapStrings = false;
        Printer.CenterImage = true;
        Printer.FirstLineNumber = 1;
    }

    std::vector<sim::DotRow> Printed() const { return Device.State().Part<sim::GraphicsMemory>().Printed; }
};

// Without the 512 graphics, symbols go into the classic lines of 320 dots.
class ClassicBarcodes : public Barcodes
{
protected:
    ClassicBarcodes() : Barcodes(sim::Profile::Ffd12().Without(sim::Capability::Graphics512)) {}
};

std::vector<sim::DotRow> Repeated(const sim::DotRow& row, int times)
{
    return std::vector<sim::DotRow>(times, row);
}

TEST_F(Barcodes, ANumberBarcodeIsTheFirstTwelveDigitsInFiveBytes)
{
    Printer.BarCode = L"4601234567890";
    ASSERT_TRUE(Succeeds(PrintBarCode));
    EXPECT_EQ(Device.Last(0xC2), "C2 | 1E 00 00 00"_hex + sim::Octets().Int(460123456789, 5));
    EXPECT_EQ(Device.Tape(), "460123456789\n");

    for (const std::wstring_view text : {L"46012345678A9", L"", L"-1", L"$FFFFFFFFFFF"})
    {
        Printer.BarCode = text;
        EXPECT_TRUE(Rejects(PrintBarCode, L"Barcode")) << ToUtf8(text);
    }
}

TEST_F(Barcodes, TheDevicesOwnBarcodeTakesItsSettingsAndTheWholeText)
{
    Printer.LineNumber = 80;
    Printer.BarWidth = 3;
    Printer.HRIPosition = 2;
    Printer.FontType = 1;
    Printer.BarcodeType = 73;
    Printer.BarCode = L"Товар 1";
    ASSERT_TRUE(Succeeds(PrintBarcodeUsingPrinter));
    EXPECT_EQ(Device.Last(0xCB), "CB | 1E 00 00 00 | 50 03 02 01 49"_hex + sim::Octets().Text("Товар 1"));

    Printer.BarCode.clear();
    EXPECT_TRUE(Rejects(PrintBarcodeUsingPrinter, L"Barcode"));
    Printer.HRIPosition = 256;
    EXPECT_TRUE(Rejects(PrintBarcodeUsingPrinter, L"HRIPosition"));
    // More than a frame can carry.
    Printer.HRIPosition = 0;
    Printer.BarCode = std::wstring(300, L'7');
    EXPECT_TRUE(Rejects(PrintBarcodeUsingPrinter, L"Barcode"));
}

TEST_F(Barcodes, ALineBarcodeOfTheOwnTableReadsBackWithItsTextAbove)
{
    Printer.BarcodeType = BarcodeKind::Code128B;
    Printer.BarcodeAlignment = BarcodeAlignment::Center;
    Printer.BarWidth = 2;
    Printer.PrintBarcodeText = 2;
    Printer.BarCode = L"Tovex-1";
    const std::int64_t slept = Time.SleptMilliseconds();
    ASSERT_TRUE(Succeeds(PrintBarcodeLine));
    // The printer draws the line before it takes more.
    EXPECT_GE(Time.SleptMilliseconds() - slept, 700);

    // 576 dots of 12 make 48 characters: (48 - 7) div 2 blanks.
    EXPECT_EQ(Device.Tape(), std::string(20, ' ') + "Tovex-1\n<графика 0>\n");
    const auto printed = Printed();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(ReadBarcodes(Repeated(printed[0], 60)), "Tovex-1\n");
    EXPECT_EQ(Printer.FontType, 1);

    // A text that the set lacks prints nothing at all.
    Device.ClearRecord();
    Printer.BarCode = L"Товар";
    EXPECT_EQ(Printer.Run(PrintBarcodeLine), DriverCode::Unknown);
    EXPECT_EQ(Device.Count(0x17) + Device.Count(0xC5), 0u);
}

TEST_F(Barcodes, AQRCodeDrawnIntoGraphicsMemoryReadsBack)
{
    Printer.BarcodeType = BarcodeKind::QRCode;
    Printer.BarcodeAlignment = BarcodeAlignment::Right;
    Printer.BarWidth = 4;
    Printer.LineNumber = 500; // a QR code keeps its shape
    Printer.BarCode = L"https://check.example/?fn=9999078900004312&i=17";
    ASSERT_TRUE(Succeeds(PrintBarcodeGraph));

    EXPECT_EQ(Device.Trace().find("C4"), std::string::npos);
    const int height = Printer.LastLineNumber - Printer.FirstLineNumber + 1;
    EXPECT_EQ(height % 4, 0);
    EXPECT_LT(height, 300);
    const auto printed = Printed();
    ASSERT_EQ(static_cast<int>(printed.size()), height);
    // Right-aligned within 64 bytes of 512 graphics.
    EXPECT_TRUE(printed[0][511]);
    EXPECT_EQ(ReadBarcodes(printed), "https://check.example/?fn=9999078900004312&i=17\n");
    EXPECT_EQ(Printer.LineNumber, 500);
    EXPECT_TRUE(Printer.CenterImage);
    EXPECT_EQ(Printer.GraphBufferType, 1);

    // Lines of buffer type 0 hold 320 dots, which this symbol overflows at 12 dots a module.
    Device.ClearRecord();
    Printer.GraphBufferType = 0;
    Printer.BarWidth = 12;
    EXPECT_EQ(Printer.Run(LoadBarcodeGraph), DriverCode::InvalidProperty);
    EXPECT_EQ(Device.Count(0x4E), 0u);
}

TEST_F(ClassicBarcodes, ACode128DrawnIntoClassicLinesReadsBackWithItsTextBelow)
{
    Printer.BarcodeType = BarcodeKind::Code128Auto;
    Printer.BarcodeAlignment = BarcodeAlignment::Left;
    Printer.BarWidth = 2;
    Printer.LineNumber = 50;
    Printer.PrintBarcodeText = 1;
    Printer.BarCode = L"4601234567890";
    ASSERT_TRUE(Succeeds(PrintBarcodeGraph));

    EXPECT_EQ(Device.Trace().find("4E"), std::string::npos);
    // One row stretched by a whole factor: 2 x 25.
    EXPECT_EQ(Printer.LastLineNumber, 50);
    const auto printed = Printed();
    ASSERT_EQ(printed.size(), 50u);
    EXPECT_EQ(printed[0].size(), 320u);
    EXPECT_EQ(ReadBarcodes(printed), "4601234567890\n");
    // Left of the classic area within the font's 576 dots: (576 - 320) div 24 + (W div 12 - 13) div 2 blanks.
    const int width = Draw2DBarcode(L"4601234567890", BARCODE_CODE128, 2, 320, BarcodeAlignment::Left, 50).Width;
    EXPECT_EQ(Device.Tape(), std::string(10 + (width / 12 - 13) / 2, ' ') + "4601234567890\n");
}

TEST_F(ClassicBarcodes, ASymbolIsPlacedWithinTheClassicLinesNotTheFontsWidth)
{
    // Code 39 "AB" is 51 modules, 102 dots at scale 2: centred in 320 dots, 109 white dots before it.
    Printer.BarcodeType = BarcodeKind::Code39;
    Printer.BarcodeAlignment = BarcodeAlignment::Center;
    Printer.BarWidth = 2;
    Printer.LineNumber = 10;
    Printer.BarCode = L"AB";
    ASSERT_TRUE(Succeeds(PrintBarcodeGraph));
    const auto printed = Printed();
    ASSERT_FALSE(printed.empty());
    EXPECT_FALSE(printed[0][108]);
    EXPECT_TRUE(printed[0][109]);
    EXPECT_EQ(Printer.LastLineNumber - Printer.FirstLineNumber + 1, 10);

    // The text above a right-aligned symbol is lined up with the symbol, not with its picture:
    // ((576 - 320) div 2 + 320 - 102) div 12 + (102 div 12 - 2) div 2 blanks.
    Printer.BarcodeAlignment = BarcodeAlignment::Right;
    Printer.PrintBarcodeText = 2;
    ASSERT_TRUE(Succeeds(PrintBarcodeGraph));
    EXPECT_EQ(Device.Tape(), std::string(31, ' ') + "AB\n");
    Printer.PrintBarcodeText = 0;

    // 576 dots of the font would let a wider symbol through, cut at 320: 142 modules are 426 dots.
    Device.ClearRecord();
    Printer.BarCode = L"ABCDEFGHI";
    Printer.BarWidth = 3;
    EXPECT_EQ(Printer.Run(LoadBarcodeGraph), DriverCode::InvalidProperty);
    EXPECT_EQ(ToUtf8(Printer.ResultCodeDescription), "Ширина штрихкода превышает ширину печати");
    EXPECT_EQ(Device.Count(0xC4), 0u);

    // Nothing to draw loads nothing.
    Printer.BarCode.clear();
    Printer.FirstLineNumber = 7;
    ASSERT_TRUE(Succeeds(LoadBarcodeGraph));
    EXPECT_EQ(Printer.LastLineNumber, 6);
}

TEST_F(Barcodes, SymbolsThatCannotBeDrawnOrLoadedFailClearly)
{
    // The fixed code sets are for the line barcode only, and two-dimensional symbols never are.
    Printer.BarCode = L"123";
    Printer.BarcodeType = BarcodeKind::Code128A;
    EXPECT_EQ(Printer.Run(PrintBarcodeGraph), DriverCode::InvalidProperty);
    EXPECT_EQ(Printer.ResultCodeDescription, InvalidPropText(L"BarcodeType"));
    EXPECT_EQ(Device.Count(0x4E) + Device.Count(0x4D), 0u);
    Printer.BarcodeType = BarcodeKind::QRCode;
    EXPECT_EQ(Printer.Run(PrintBarcodeLine), DriverCode::InvalidProperty);
    EXPECT_EQ(ToUtf8(Printer.ResultCodeDescription), "Неверный тип штрихкода");
    EXPECT_EQ(Device.Count(0xC5), 0u);

    Printer.BarWidth = 0;
    EXPECT_EQ(Printer.Run(LoadBarcodeGraph), DriverCode::Unknown);
    EXPECT_EQ(ToUtf8(Printer.ResultCodeDescription), "Недопустимое значение ширины штрихкода");

    // A 512 line holds 64 bytes even where the model's paper is wider: a QR code of 21 modules at 25 dots a module
    // would lose its right edge.
    Printer.CurrentModel().SetIntParamValue(ModelParam::MaxLineWidth512, 72);
    Printer.BarcodeAlignment = BarcodeAlignment::Left;
    Printer.BarcodeType = BarcodeKind::QRCode;
    Printer.BarWidth = 25;
    Printer.BarCode = L"AB";
    EXPECT_EQ(Printer.Run(LoadBarcodeGraph), DriverCode::InvalidProperty);
    EXPECT_EQ(ToUtf8(Printer.ResultCodeDescription), "Ширина штрихкода превышает ширину печати");
    Printer.BarWidth = 24;
    ASSERT_TRUE(Succeeds(LoadBarcodeGraph));
    EXPECT_EQ(Device.State().Part<sim::GraphicsMemory>().Lines512.at(Printer.FirstLineNumber).size(), 63u);
    EXPECT_EQ(Printer.PrintWidth, 576);

    // The 512 graphics cannot load a picture without columns.
    Device.ClearRecord();
    Printer.BarWidth = 2;
    Printer.BarCode.clear();
    EXPECT_EQ(Printer.Run(LoadBarcodeGraph), DriverCode::Unknown);
    EXPECT_EQ(Device.Count(0x4E), 0u);
}

// Each symbology, as a line of the renderer and as a drawn symbol, read back by the decoder: a symbology taken for
// another, or modules read in the wrong order, reads as nothing or as another text. UPC-A reads as the EAN-13 that it
// is, with a leading 0, and UPC-E as the EAN-13 of its expanded number; zint completes the check digits of UPC-A, UPC-E
// and ITF-14.
TEST(DrawnBarcode, EverySymbologyReadsBackToItsText)
{
    struct Case
    {
        int Type;
        std::wstring Text;
        std::string Read;
    };
    const Case cases[] = {
        {BarcodeKind::Code128A, L"TOVEX-128A", "TOVEX-128A"},
        {BarcodeKind::Code128B, L"Tovex-128b", "Tovex-128b"},
        {BarcodeKind::Code128C, L"2026122819", "2026122819"},
        {BarcodeKind::Code128Auto, L"Tovex 4601234567", "Tovex 4601234567"},
        {BarcodeKind::Code39, L"TOVEX-39", "TOVEX-39"},
        {BarcodeKind::Code93, L"TOVEX93", "TOVEX93"},
        {BarcodeKind::ITF14, L"1540014128876", "15400141288763"},
        {BarcodeKind::UPCA, L"03600029145", "0036000291452"},
        {BarcodeKind::UPCE, L"0123456", "0012345000065"},
        {BarcodeKind::Interleaved2of5, L"12345678", "12345678"},
    };
    for (const Case& c : cases)
    {
        TBarcodeRender render;
        render.BarcodeType = c.Type;
        render.Text = c.Text;
        render.PrintWidth = 576;
        render.Alignment = BarcodeAlignment::Left;
        render.BarWidth = 2;
        render.CreateBarcode();
        sim::DotRow line;
        for (const Byte byte : render.BinData)
            for (int bit = 7; bit >= 0; --bit)
                line.push_back((byte >> bit & 1) != 0);
        EXPECT_EQ(ReadBarcodes(Repeated(line, 40)), c.Read + "\n") << "line of type " << c.Type;

        if (c.Type <= BarcodeKind::Code128C)
            continue;
        const Picture drawn =
            Draw2DBarcode(c.Text, GetZintBarcodeType(c.Type), 2, 576, BarcodeAlignment::Center, 40).Dots;
        std::vector<sim::DotRow> rows(drawn.Height(), sim::DotRow(drawn.Width()));
        for (int y = 0; y < drawn.Height(); ++y)
            for (int x = 0; x < drawn.Width(); ++x)
                rows[y][x] = drawn.IsBlack(x, y);
        EXPECT_EQ(ReadBarcodes(rows), c.Read + "\n") << "drawing of type " << c.Type;
    }
}

TEST(DrawnBarcode, LinearSymbolsGrowByWholeRowsAndTwoDimensionalOnesKeepTheirShape)
{
    const Picture code39 = Draw2DBarcode(L"AB", BARCODE_CODE39, 2, 320, BarcodeAlignment::Left, 51).Dots;
    EXPECT_EQ(code39.Height(), 50);
    EXPECT_EQ(code39.Width(), 102);
    const DrawnSymbol drawn = Draw2DBarcode(L"AB", BARCODE_QRCODE, 3, 320, BarcodeAlignment::Right, 500);
    EXPECT_EQ(drawn.Width, 63);
    const Picture& qr = drawn.Dots;
    EXPECT_EQ(qr.Height(), 63); // 21 modules
    EXPECT_EQ(qr.Width(), 320);
    EXPECT_TRUE(qr.IsBlack(319, 0) && qr.IsBlack(257, 0) && !qr.IsBlack(256, 0));
    EXPECT_EQ(Draw2DBarcode(L"", BARCODE_QRCODE, 3, 320, BarcodeAlignment::Right, 500).Dots.Width(), 0);

    // PDF417 stacks rows and grows like a linear symbol; Aztec Code is square.
    const ZintSymbol pdf(BARCODE_PDF417, L"Tovex");
    const Picture stacked =
        Draw2DBarcode(L"Tovex", BARCODE_PDF417, 1, 512, BarcodeAlignment::Left, 3 * pdf.Rows() + 2).Dots;
    EXPECT_EQ(stacked.Height(), 3 * pdf.Rows());
    EXPECT_EQ(stacked.Width(), pdf.Width());
    const ZintSymbol aztec(BARCODE_AZTEC, L"Tovex");
    const DrawnSymbol square = Draw2DBarcode(L"Tovex", BARCODE_AZTEC, 2, 320, BarcodeAlignment::Center, 500);
    EXPECT_EQ(square.Dots.Height(), 2 * aztec.Rows());
    EXPECT_EQ(square.Width, 2 * aztec.Width());
    EXPECT_EQ(square.Dots.Width(), (320 - square.Width) / 2 + square.Width);
}

} // namespace
} // namespace tovex::test
