#include "engine/operations/fonts.h"
#include "platform/files.h"
#include "support/engine/engine_test.h"
#include "support/sandbox.h"

namespace tovex::test
{
namespace
{

// A device whose protocol predates the font request, so that the driver knows its fonts by its family.
sim::Profile OldDevice(std::uint8_t modelId)
{
    sim::Profile profile = sim::Profile::Classic();
    profile.ModelId = modelId;
    profile.ProtocolMinor = 4;
    return profile;
}

class Fonts : public EngineTest
{
protected:
    explicit Fonts(std::uint8_t modelId = 4) : EngineTest(OldDevice(modelId))
    {
        Printer.UseJournalRibbon = false;
        Printer.UseReceiptRibbon = true;
    }

    std::tuple<int, int, int, int> Metrics() const
    {
        return {Printer.PrintWidth, Printer.CharWidth, Printer.CharHeight, Printer.FontCount};
    }
};

class SpacedFonts : public Fonts
{
protected:
    SpacedFonts() : Fonts(5) {}
};

class SpacedWideFonts : public Fonts
{
protected:
    SpacedWideFonts() : Fonts(9) {}
};

class UnknownFonts : public Fonts
{
protected:
    UnknownFonts() : Fonts(3) {}
};

TEST_F(Fonts, ADeviceThatCanTellIsAsked)
{
    Device.Change([](sim::Device& device) { device.Model.ProtocolMinor = 5; });
    ConnectDevice();
    Printer.FontType = 2;
    ASSERT_TRUE(Succeeds(GetFontMetrics));
    EXPECT_EQ(Device.Last(), "26 | 1E 00 00 00 | 02"_hex);
    EXPECT_EQ(Metrics(), std::tuple(432, 24, 48, 7));
}

TEST_F(Fonts, AnOlderOneIsKnownByItsFamilyAndItsSettings)
{
    ConnectDevice();
    Printer.FontType = 2;
    ASSERT_TRUE(Succeeds(GetFontMetrics));
    EXPECT_EQ(Device.Trace(), "1F");
    EXPECT_EQ(Device.Last(), "1F | 1E 00 00 00 | 01 01 00 20"_hex);
    EXPECT_EQ(Metrics(), std::tuple(432, 24, 45, 7));

    Device.Change([](sim::Device& device) { device.Tables.SetNumber(1, 1, 31, 1); });
    Printer.UseJournalRibbon = true;
    Printer.FontType = 5;
    ASSERT_TRUE(Succeeds(GetFontMetrics));
    EXPECT_EQ(Device.Last(), "1F | 1E 00 00 00 | 01 01 00 1F"_hex);
    EXPECT_EQ(Metrics(), std::tuple(400, 10, 19, 7));
    Printer.FontType = 1;
    ASSERT_TRUE(Succeeds(GetFontMetrics));
    EXPECT_EQ(Metrics(), std::tuple(432, 12, 12, 7));

    Printer.FontType = 8;
    EXPECT_EQ(Printer.Run(GetFontMetrics), DriverCode::InvalidProperty);
    EXPECT_EQ(Printer.ResultCodeDescription, InvalidPropText(L"FontType"));
    Printer.UseJournalRibbon = Printer.UseReceiptRibbon = false;
    Printer.FontType = 1;
    EXPECT_TRUE(Rejects(GetFontMetrics, L"TapeType"));
    EXPECT_EQ(Device.Count(0x26), 0u);
}

TEST_F(SpacedFonts, TheirHeightGrowsWithTheLineSpacing)
{
    Device.Change([](sim::Device& device) { device.Tables.SetNumber(1, 1, 36, 7); });
    ConnectDevice();
    Printer.FontType = 6;
    ASSERT_TRUE(Succeeds(GetFontMetrics));
    EXPECT_EQ(Device.Last(), "1F | 1E 00 00 00 | 01 01 00 24"_hex);
    EXPECT_EQ(Metrics(), std::tuple(360, 22, 13, 7));
}

TEST_F(UnknownFonts, AFamilyWithoutTablesIsRefusedAsTheDeviceWould)
{
    ConnectDevice();
    Printer.FontType = 1;
    EXPECT_EQ(Printer.Run(GetFontMetrics), 0x37);
    EXPECT_EQ(Device.Trace(), "");
}

TEST_F(SpacedWideFonts, CompressionHalvesTheSpacing)
{
    Device.Change([](sim::Device& device) {
        device.Tables.SetNumber(1, 1, 33, 1);
        device.Tables.SetNumber(1, 1, 31, 7);
    });
    ConnectDevice();
    Printer.FontType = 1;
    ASSERT_TRUE(Succeeds(GetFontMetrics));
    EXPECT_EQ(Device.Trace(), "1F 1F");
    EXPECT_EQ(Metrics(), std::tuple(600, 12, 12 + 4 - 5, 7));

    // Uncompressed, the normal height; a spacing below 5 takes from it.
    Device.Change([](sim::Device& device) {
        device.Tables.SetNumber(1, 1, 33, 0);
        device.Tables.SetNumber(1, 1, 31, 0);
    });
    ASSERT_TRUE(Succeeds(GetFontMetrics));
    EXPECT_EQ(Printer.CharHeight, 25 - 5);
}

class DeviceFiles : public EngineTest
{
protected:
    DeviceFiles() : EngineTest(sim::Profile::Classic()) {}

    std::wstring File(ByteView data)
    {
        const std::wstring path = ScratchPath(L"file.bin");
        WriteFileData(path, data);
        return path;
    }

    // Block numbers and sizes of the memory-card blocks that reached the device.
    std::vector<std::pair<int, std::size_t>> CardBlocks() const
    {
        std::vector<std::pair<int, std::size_t>> blocks;
        for (const sim::Octets& command : Device.Received())
            if (command.size() >= 9 && command[0] == 0xFF && command[1] == 0x4E)
                blocks.emplace_back(command[7] | command[8] << 8, command.size() - 9);
        return blocks;
    }
};

TEST_F(DeviceFiles, AFontFileIsLoadedCharacterByCharacter)
{
    ConnectDevice();
    Bytes font = {'S', 'P', 'F', 0, 2, 8, 0, 8, 0};
    for (const Byte code : {0x41, 0x42})
    {
        font.push_back(code);
        for (int row = 0; row < 8; ++row)
            font.push_back(static_cast<Byte>(code + row));
    }
    ASSERT_EQ(font.size(), 9u + 2 * 9);
    Printer.FileName = File(font);
    ASSERT_TRUE(Succeeds(LoadFont));
    EXPECT_EQ(Device.Trace(), "FE03 FE03");
    EXPECT_EQ(Device.Last(), "FE 03 | 42 | 08 00 | 08 00 | 42 43 44 45 46 47 48 49"_hex);

    ASSERT_TRUE(Succeeds(ReadFontHash));
    EXPECT_EQ(Device.Last(), "FE 09 | 00 00 00 00"_hex);
    EXPECT_THAT(ToUtf8(Printer.FontHashHex), testing::StartsWith("83 85 87"));
}

TEST_F(DeviceFiles, ABadFontFileSendsNothing)
{
    ConnectDevice();
    const Bytes header = {'S', 'P', 'F', 0, 2, 8, 0, 8, 0};
    Bytes cut = header;
    cut.insert(cut.end(), 9 + 5, 0x41); // the second character is short
    Bytes empty = header;
    empty[4] = 0;
    const struct
    {
        Bytes File;
        std::wstring Message;
    } cases[] = {
        {{'S', 'P', 'F'}, L"Invalid SPF file format"},
        {{'B', 'M', 'P', 0, 1, 8, 0, 8, 0}, L"Invalid SPF file format"},
        {cut, L"Invalid SPF file format"},
        {empty, L"Invalid SPF file format (symbol count = 0)"},
    };
    for (const auto& [file, message] : cases)
    {
        Printer.FileName = File(file);
        EXPECT_EQ(Printer.Run(LoadFont), DriverCode::Unknown);
        EXPECT_EQ(Printer.ResultCodeDescription, message);
    }
    Printer.FileName = ScratchPath(L"missing.spf");
    EXPECT_EQ(Printer.Run(LoadFont), DriverCode::Unknown);
    EXPECT_TRUE(Device.Received().empty());
}

TEST_F(DeviceFiles, AFileGoesToTheMemoryCardIn128ByteBlocks)
{
    ConnectDevice();
    using Blocks = std::vector<std::pair<int, std::size_t>>;
    const struct
    {
        int Type;
        std::size_t Size;
        Blocks Sent;
    } cases[] = {
        {2, 300, {{0, 128}, {1, 128}, {2, 44}}},
        {2, 129, {{0, 128}, {1, 1}}},
        {2, 0, {{0, 0}}},
        {0, 28672, Blocks(224)},
        {0, 28800, Blocks(226)},
    };
    for (const auto& [type, size, sent] : cases)
    {
        Device.ClearRecord();
        Printer.FileType = type;
        Printer.FileName = File(Bytes(size, 0x55));
        ASSERT_TRUE(Succeeds(LoadFileOnSDCard)) << size;
        const Blocks blocks = CardBlocks();
        if (type != 0)
        {
            EXPECT_EQ(blocks, sent);
            continue;
        }
        ASSERT_EQ(blocks.size(), sent.size());
        // The file of more than the least size is closed by an empty block that follows on.
        EXPECT_EQ(blocks.back(),
                  (std::pair<int, std::size_t>(static_cast<int>(sent.size() - 1), size > 28672 ? 0 : 128)));
    }
    EXPECT_EQ(Device.Last(), "FF 4E | 1E 00 00 00 | 00 | E1 00"_hex);

    Printer.FileType = 1;
    Printer.FileName = File(Bytes(1000, 0));
    Device.ClearRecord();
    EXPECT_EQ(Printer.Run(LoadFileOnSDCard), DriverCode::Unknown);
    EXPECT_EQ(Printer.ResultCodeDescription, L"Invalid file size");
    EXPECT_TRUE(Device.Received().empty());
}

} // namespace
} // namespace tovex::test
