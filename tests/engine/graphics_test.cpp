#include "engine/models/printer_model.h"
#include "engine/operations/graphics.h"
#include "platform/files.h"
#include "support/bitmap_files.h"
#include "support/engine/engine_test.h"
#include "support/mutation.h"
#include "support/sandbox.h"
#include "support/simulator/graphics.h"

namespace tovex::test
{
namespace
{

using Shade = std::function<bool(int x, int y)>;

// A Windows bitmap file, stored from the bottom row up as the format has it, or from the top with a negative height.
// Palettes put black at an index other than 0, and the 8-bit one holds a near-black grey, which must print white. Black
// pixels of 16 and 32 bits set the bits outside their colours: at the top of the 5-5-5 pixel, and in the 32-bit one,
// whose masks put red, green and blue in its upper three bytes, the lowest byte.
Bytes Bitmap(int bits, int width, int height, const Shade& black, bool topDown = false)
{
    const std::size_t stride = (std::size_t(width) * bits + 31) / 32 * 4;
    const int colours = bits <= 8 ? 1 << bits : 0;
    ByteWriter palette;
    for (int index = 0; index < colours; ++index)
        palette.WriteDWord(index == 1 ? 0 : index == 2 ? 0x010101 : 0xFFFFFF);
    constexpr std::uint32_t BitFields = 3;
    if (bits == 32)
        palette.WriteDWord(0xFF000000).WriteDWord(0x00FF0000).WriteDWord(0x0000FF00);

    ByteWriter pixels;
    for (int row = 0; row < height; ++row)
    {
        const int y = topDown ? row : height - 1 - row;
        ByteWriter line;
        for (int x = 0; x < width; ++x)
        {
            const bool dot = black(x, y);
            if (bits == 32)
                line.WriteDWord(dot ? 0x000000FF : 0xFFFFFF00);
            else if (bits == 24)
                line.WriteBytes(Bytes(3, dot ? 0 : 0xFF));
            else if (bits == 16)
                line.WriteWord(dot ? 0x8000 : 0x7FFF);
        }
        Bytes packed = line.Take();
        packed.resize(stride);
        for (int x = 0; x < width && bits <= 8; ++x)
        {
            const bool dot = black(x, y);
            if (bits == 8)
                packed[x] = dot ? 1 : (x + y) % 2 == 0 ? 2 : 0;
            else if (dot)
                packed[x / 8] |= Byte(0x80 >> (x % 8));
        }
        pixels.WriteBytes(packed);
    }

    const std::size_t offset = 14 + 40 + palette.Size();
    ByteWriter file;
    file.WriteWord(0x4D42).WriteDWord(offset + pixels.Size()).WriteDWord(0).WriteDWord(offset);
    file.WriteDWord(40)
        .WriteDWord(width)
        .WriteDWord(topDown ? -height : height)
        .WriteWord(1)
        .WriteWord(bits)
        .WriteDWord(bits == 32 ? BitFields : 0);
    file.WriteDWord(pixels.Size()).WriteDWord(2835).WriteDWord(2835).WriteDWord(colours).WriteDWord(0);
    return file.WriteBytes(palette.Data()).WriteBytes(pixels.Data()).Take();
}

// A diagonal band, so that every row differs and a swapped bit order shows.
bool Band(int x, int y)
{
    return x >= y && x < y + 5;
}

// Row y of Band in a picture 100 dots wide, as a classic line, worked out dot by dot.
sim::Octets BandLine(int y, int shift = 0)
{
    sim::Octets line(40);
    for (int x = y; x < std::min(y + 5, 100); ++x)
        if (x / 8 + shift < 40)
            line[x / 8 + shift] |= std::uint8_t(1 << (x % 8));
    return line;
}

class Graphics : public EngineTest
{
protected:
    Graphics() { ConnectDevice(); }

    void WithoutBlockGraphics() { Printer.CurrentModel().SetBoolParamValue(ModelParam::CapLoadBlockGraphics, false); }

    std::wstring PictureFile(const Bytes& file)
    {
        const std::wstring path = ScratchPath(L"picture.bmp");
        WriteFileData(path, file);
        return path;
    }

    sim::GraphicsMemory Memory() const { return Device.State().Part<sim::GraphicsMemory>(); }
};

TEST_F(Graphics, AClassicLineIsFortyBytesCutOrFilled)
{
    Printer.LineNumber = 7;
    Printer.LineData = Bytes(50, 0xAB);
    ASSERT_TRUE(Succeeds(LoadLineData));
    EXPECT_EQ(Device.Last(0xC0), "C0 | 1E 00 00 00 | 07"_hex + sim::Octets(40, 0xAB));

    Printer.LineData = Bytes(10, 0x0F);
    WithoutBlockGraphics();
    ASSERT_TRUE(Succeeds(LoadLineDataEx));
    EXPECT_EQ(Device.Last(0xC4), "C4 | 1E 00 00 00 | 07 00"_hex + sim::Octets(10, 0x0F) + sim::Octets(30));

    // A block-graphics model takes the data as they are, as far as a frame can carry them.
    Printer.CurrentModel().SetBoolParamValue(ModelParam::CapLoadBlockGraphics, true);
    Printer.LineData = Bytes(80, 0x0F);
    ASSERT_TRUE(Succeeds(LoadLineDataEx));
    EXPECT_EQ(Device.Last(0xC4), "C4 | 1E 00 00 00 | 07 00"_hex + sim::Octets(80, 0x0F));
    Printer.LineData = Bytes(300, 0x0F);
    EXPECT_TRUE(Rejects(LoadLineDataEx, L"LineData"));

    // A number that one byte cannot hold would load another line.
    Printer.LineNumber = 300;
    EXPECT_TRUE(Rejects(LoadLineData, L"LineNumber"));
    Printer.LineNumber = 65536;
    EXPECT_TRUE(Rejects(LoadLineDataEx, L"LineNumber"));
}

TEST_F(Graphics, PrintedRangesCarryTheirLineNumbersAsTheCommandHoldsThem)
{
    Printer.FirstLineNumber = 1;
    Printer.LastLineNumber = 2;
    ASSERT_TRUE(Succeeds(Draw));
    EXPECT_EQ(Device.Last(0xC1), "C1 | 1E 00 00 00 | 01 02"_hex);

    Printer.LastLineNumber = 65512;
    ASSERT_TRUE(Succeeds(DrawEx));
    EXPECT_EQ(Device.Last(0xC3), "C3 | 1E 00 00 00 | 01 00 E8 FF"_hex);

    Printer.FirstLineNumber = 3;
    Printer.LastLineNumber = 4;
    Printer.VertScale = 0;
    Printer.HorizScale = 2;
    ASSERT_TRUE(Succeeds(DrawScale));
    EXPECT_EQ(Device.Last(0x4F), "4F | 1E 00 00 00 | 03 04 00 02"_hex);

    Printer.VertScale = 1;
    Printer.HorizScale = 6;
    Printer.UseReceiptRibbon = true;
    Printer.UseJournalRibbon = false;
    ASSERT_TRUE(Succeeds(PrintGraphics512));
    EXPECT_EQ(Device.Last(0x4D), "4D | 1E 00 00 00 | 03 00 04 00 01 06 02"_hex);
}

TEST_F(Graphics, LineNumbersAndScalesOutsideTheirRangesSendNothing)
{
    struct Case
    {
        int First, Last, Vert, Horiz;
        int (*Operation)(TFiscalPrinter&);
        std::wstring_view Property;
    };
    const Case cases[] = {
        {1, 65513, 1, 1, DrawEx, L"LastLineNumber"},
        {1521, 1600, 1, 1, DrawEx, L"FirstLineNumber"},
        {64999, 65000, 1, 1, PrintGraphics512, L"FirstLineNumber"},
        // One byte: line 300 would print line 44.
        {300, 301, 1, 1, Draw, L"FirstLineNumber"},
        {1, 65512, 1, 1, Draw, L"LastLineNumber"},
        {1, 256, 1, 1, DrawScale, L"LastLineNumber"},
        {1, 2, 256, 1, DrawScale, L"VertScale"},
        {1, 2, 0, 1, PrintGraphics512, L"VertScale"},
        {1, 2, 1, 7, PrintGraphics512, L"HorizScale"},
    };
    for (const Case& c : cases)
    {
        Printer.FirstLineNumber = c.First;
        Printer.LastLineNumber = c.Last;
        Printer.VertScale = c.Vert;
        Printer.HorizScale = c.Horiz;
        EXPECT_TRUE(Rejects(c.Operation, c.Property)) << c.First << ".." << c.Last;
    }
}

TEST_F(Graphics, A512LoadSendsTheLinesItCounts)
{
    Printer.LineLength = 64;
    Printer.LineNumber = 2;
    Printer.FirstLineNumber = 10;
    Printer.GraphBufferType = 1;
    Printer.LineData = Bytes(200, 0x11);
    ASSERT_TRUE(Succeeds(LoadGraphics512));
    EXPECT_EQ(Device.Last(0x4E), "4E | 1E 00 00 00 | 40 0A 00 02 00 01"_hex + sim::Octets(128, 0x11));
    EXPECT_EQ(Memory().Lines512.at(11), sim::Octets(64, 0x11));

    Printer.GraphBufferType = 2;
    EXPECT_TRUE(Rejects(LoadGraphics512, L"GraphBufferType"));
    Printer.GraphBufferType = 0;
    Printer.LineLength = 65;
    EXPECT_TRUE(Rejects(LoadGraphics512, L"LineLength"));
    // More lines than a frame can carry.
    Printer.LineLength = 64;
    Printer.LineNumber = 5;
    EXPECT_TRUE(Rejects(LoadGraphics512, L"LineNumber"));
}

TEST_F(Graphics, WideDataFillAsManyLinesAsTheyNeed)
{
    WithoutBlockGraphics();
    Printer.LineNumber = 5;
    Bytes data(81);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = Byte(i);
    Printer.LineData = data;
    ASSERT_TRUE(Succeeds(WideLoadLineData));
    const auto sent = Device.Executed(0xC4);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], "C4 | 1E 00 00 00 | 05 00"_hex + sim::Octets(data.begin(), data.begin() + 40));
    EXPECT_EQ(sent[1], "C4 | 1E 00 00 00 | 06 00"_hex + sim::Octets(data.begin() + 40, data.begin() + 80));
    EXPECT_EQ(sent[2], "C4 | 1E 00 00 00 | 07 00 50"_hex + sim::Octets(39));
    EXPECT_EQ(Printer.LineData, data);
    EXPECT_EQ(Printer.LineNumber, 5);

    // A model that takes blocks takes as many whole lines as its commands hold: (255 - 10) div 40 = 6.
    Printer.CurrentModel().SetBoolParamValue(ModelParam::CapLoadBlockGraphics, true);
    Device.ClearRecord();
    Printer.LineData = Bytes(7 * 40, 0x22);
    ASSERT_TRUE(Succeeds(WideLoadLineData));
    EXPECT_EQ(Device.Executed(0xC4).at(0), "C4 | 1E 00 00 00 | 05 00"_hex + sim::Octets(240, 0x22));
    EXPECT_EQ(Device.Executed(0xC4).at(1), "C4 | 1E 00 00 00 | 0B 00"_hex + sim::Octets(40, 0x22));
}

TEST_F(Graphics, BitmapsOfEveryDepthLoadDotForDot)
{
    Printer.CenterImage = false;
    for (const auto& [bits, topDown] :
         {std::pair{1, false}, {8, false}, {16, false}, {24, false}, {24, true}, {32, false}})
    {
        const Bytes file = Bitmap(bits, 100, 100, Band, topDown);
        // A line a command, or six: (255 - 10) div 40.
        for (const bool block : {false, true})
        {
            Printer.CurrentModel().SetBoolParamValue(ModelParam::CapLoadBlockGraphics, block);
            Device.Change([](sim::Device& device) { device.Part<sim::GraphicsMemory>() = {}; });
            Device.ClearRecord();
            Printer.FileName = PictureFile(file);
            Printer.LineNumber = 0;
            ASSERT_TRUE(Succeeds(LoadImage)) << bits << " bits";
            EXPECT_EQ(Printer.FirstLineNumber, 1);
            EXPECT_EQ(Printer.LastLineNumber, 100);
            EXPECT_EQ(Printer.LineNumber, 1);
            const sim::GraphicsMemory memory = Memory();
            ASSERT_EQ(memory.Lines.size(), 100u) << bits << " bits";
            for (int y = 0; y < 100; ++y)
                ASSERT_EQ(memory.Lines.at(y + 1), BandLine(y)) << bits << " bits, row " << y;
            EXPECT_EQ(Device.Count(0xC4), block ? 17u : 100u);
        }

        // The 512 lines take 13 bytes of each row.
        Printer.FirstLineNumber = 200;
        Printer.GraphBufferType = 1;
        const tovex::Picture picture = PictureOf(BitmapFile(file));
        ASSERT_TRUE(Succeeds([&](TFiscalPrinter& p) { return LoadBlockGraphics512(p, picture); })) << bits << " bits";
        for (int y = 0; y < 100; ++y)
        {
            const sim::Octets line = BandLine(y);
            ASSERT_EQ(Memory().Lines512.at(200 + y), sim::Octets(line.begin(), line.begin() + 13)) << bits << " bits";
        }
    }
}

TEST_F(Graphics, CompressedBitmapsAndThoseOfTheOlderHeaderPrintAsTheirUncompressedForm)
{
    Printer.CenterImage = false;
    const test::PalettePicture picture = test::MixedPicture();
    // Neither the red nor the grey just short of black prints.
    std::map<int, sim::Octets> lines;
    for (int y = 0; y < picture.Height; ++y)
    {
        sim::Octets& line = lines[y + 1] = sim::Octets(40);
        for (int x = 0; x < picture.Width; ++x)
            if (picture.Colour(x, y) == 0)
                line[x / 8] |= std::uint8_t(1 << (x % 8));
    }
    const std::pair<const char*, Bytes> files[] = {
        {"uncompressed, 8 bits", test::UncompressedBitmap(picture, 8)},
        {"runs of 8 bits", test::RunLengthBitmap(picture, 8)},
        {"runs of 4 bits", test::RunLengthBitmap(picture, 4)},
        {"older header, 4 bits", test::CoreBitmap(picture, 4)},
        {"older header, 8 bits", test::CoreBitmap(picture, 8)},
        {"older header, 24 bits", test::CoreBitmap(picture, 24)},
    };
    for (const auto& [form, file] : files)
    {
        Device.Change([](sim::Device& device) { device.Part<sim::GraphicsMemory>() = {}; });
        Printer.FileName = PictureFile(file);
        Printer.LineNumber = 0;
        ASSERT_TRUE(Succeeds(LoadImage)) << form;
        EXPECT_EQ(Memory().Lines, lines) << form;
        EXPECT_EQ(Printer.LastLineNumber, picture.Height) << form;
    }
}

TEST_F(Graphics, ACentredPictureMovesByWholeBytesAndAModelWithLittleRoomStillLoadsALineACommand)
{
    Printer.CurrentModel().SetIntParamValue(ModelParam::MaxCmdLength, 30);
    Printer.CenterImage = true;
    Printer.FileName = PictureFile(Bitmap(1, 160, 3, Band));
    Printer.LineNumber = 20;
    ASSERT_TRUE(Succeeds(LoadImage));
    EXPECT_EQ(Device.Count(0xC4), 3u);
    EXPECT_EQ(Memory().Lines.at(22), BandLine(2, 10));
    EXPECT_EQ(Printer.LastLineNumber, 22);

    Printer.FirstLineNumber = 20;
    Printer.LastLineNumber = 22;
    ASSERT_TRUE(Succeeds(DrawEx));
    const auto printed = Memory().Printed;
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_TRUE(printed[0][80] && !printed[0][79]);
}

TEST_F(Graphics, APictureThatCannotBeLoadedWholeSendsNothing)
{
    struct Case
    {
        Bytes File;
        int Result;
        std::string Message;
    };
    const Bytes picture = Bitmap(24, 10, 10, Band);
    Bytes foreign = picture;
    foreign[0] = 'G';
    Bytes compressed = picture;
    compressed[30] = 1;
    const Case cases[] = {
        {Bitmap(1, 330, 10, Band), -9, "Ширина картинки превышает допустимую"},
        {Bitmap(1, 8, 1201, Band), -9, "Высота картинки превышает допустимую"},
        {Bytes(picture.begin(), picture.end() - 30), -8, "Файл изображения не является точечным рисунком Windows"},
        {foreign, -8, "Файл изображения не является точечным рисунком Windows"},
        {compressed, -8, "Файл изображения не является точечным рисунком Windows"},
        {Bytes(), -8, "Файл изображения не является точечным рисунком Windows"},
    };
    for (const Case& c : cases)
    {
        Printer.FileName = PictureFile(c.File);
        EXPECT_EQ(Printer.Run(LoadImage), c.Result) << c.Message;
        EXPECT_EQ(ToUtf8(Printer.ResultCodeDescription), c.Message);
    }
    Printer.FileName = ScratchPath(L"missing.bmp");
    EXPECT_EQ(Printer.Run(LoadImage), -8);
    EXPECT_EQ(Device.Trace(), "");
}

TEST_F(Graphics, A512PictureGoesInLinesNoWiderThanItNeeds)
{
    const tovex::Picture picture = PictureOf(BitmapFile(Bitmap(1, 100, 30, Band)));
    Printer.FirstLineNumber = 4;
    Printer.GraphBufferType = 1;
    ASSERT_TRUE(Succeeds([&](TFiscalPrinter& p) { return LoadBlockGraphics512(p, picture); }));
    // 13 bytes a line, (255 - 12) div 13 = 18 lines a command.
    const auto sent = Device.Executed(0x4E);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sim::Octets(sent[0].begin(), sent[0].begin() + 11), "4E | 1E 00 00 00 | 0D 04 00 12 00 01"_hex);
    EXPECT_EQ(sim::Octets(sent[1].begin(), sent[1].begin() + 11), "4E | 1E 00 00 00 | 0D 16 00 0C 00 01"_hex);
    const sim::Octets last = BandLine(29);
    EXPECT_EQ(Memory().Lines512.at(33), sim::Octets(last.begin(), last.begin() + 13));
    EXPECT_EQ(Printer.FirstLineNumber, 4);

    EXPECT_EQ(Printer.Run([](TFiscalPrinter& p) { return LoadBlockGraphics512(p, tovex::Picture()); }), -8);
}

TEST(BadPictures, AreDecodedOrRefusedWithoutReadingPastTheFile)
{
    std::vector<Bytes> files;
    for (const int bits : {1, 4, 8, 16, 24, 32})
        files.push_back(Bitmap(bits, 13, 5, Band, bits == 8));
    const int tried = ForEachMutant(7, files, {}, [](ByteView file) {
        try
        {
            const tovex::Picture picture = PictureOf(BitmapFile(file));
            // A picture is never larger than the dots that its file can hold.
            EXPECT_LE(std::size_t(picture.Width()) * picture.Height(), file.size() * 8);
        }
        catch (const std::exception&)
        {
        }
    });
    EXPECT_GT(tried, 100);
}

} // namespace
} // namespace tovex::test
