#include "engine/operations/fonts.h"
#include "support/engine/engine_test.h"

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

} // namespace
} // namespace tovex::test
