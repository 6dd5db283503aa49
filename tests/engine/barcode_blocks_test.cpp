#include "engine/operations/barcode_blocks.h"
#include "support/engine/engine_test.h"

namespace tovex::test
{
namespace
{

class DeviceBarcodes : public EngineTest
{
};

TEST_F(DeviceBarcodes, LoadsTheTextInBlocksAndPrintsItsSymbol)
{
    Printer.BarCode = std::wstring(130, L'7');
    Printer.BarcodeType = 3;
    Printer.BarcodeParameter3 = 5;
    Printer.BarcodeAlignment = 2; // right
    Printer.DelayedPrint = true;
    ASSERT_TRUE(Succeeds(LoadAndPrint2DBarcode));
    const std::vector<sim::Octets> blocks = Device.Executed(0xDD);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0], sim::Octets("DD | 1E 00 00 00 | 00 00"_hex).Text(std::string(64, '7')));
    EXPECT_EQ(blocks[2], sim::Octets("DD | 1E 00 00 00 | 00 02"_hex).Text("77"));
    EXPECT_EQ(Device.Last(0xDE), "DE | 1E 00 00 00 | 43 | 82 00 | 00 | 00 00 05 00 00 | 02"_hex);
    EXPECT_EQ(Device.Tape(), "[2D 3] " + std::string(130, '7') + "\n");
}

TEST_F(DeviceBarcodes, AsksAgainWhileTheDeviceIsStillPrintingAndStopsAtARefusedBlock)
{
    Printer.BarCode = L"t=1";
    Printer.BarcodeType = 3;
    Device.Inject(sim::Fault::Error(0x50), {.On = 0xDE, .Times = 2});
    ASSERT_TRUE(Succeeds(LoadAndPrint2DBarcode));
    EXPECT_EQ(Device.Count(0xDE), 3u);

    Device.Inject(sim::Fault::Error(0x33), {.On = 0xDD});
    EXPECT_EQ(Printer.Run(LoadAndPrint2DBarcode), 0x33);
    EXPECT_EQ(Device.Count(0xDE), 3u);
}

} // namespace
} // namespace tovex::test
