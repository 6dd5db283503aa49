/*
 * Checks how barcode text travels to the device as numbered 64-byte blocks (0xDD) followed by a
 * print command (0xDE), against a simulated device that records what it receives. The fixture
 * supplies Printer, whose properties are the arguments of an operation, and Device, whose counts
 * run on through a test unless cleared. LoadAndPrint2DBarcode does both steps, while LoadBlockData
 * and Print2DBarcode do one each. Further tests cover busy and refusing devices, and a model
 * without these commands, for which the symbol is drawn as graphics.
 */
#include "engine/models/printer_model.h"
#include "engine/operations/barcode_blocks.h"
#include "support/barcode_reader.h"
#include "support/engine/engine_test.h"
#include "support/simulator/graphics.h"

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
    // 130 characters make blocks of 64, 64 and 2. The byte before the text is the block number,
    // from 0, and the short block is not padded.
    const std::vector<sim::Octets> blocks = Device.Executed(0xDD);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0], sim::Octets("DD | 1E 00 00 00 | 00 00"_hex).Text(std::string(64, '7')));
    EXPECT_EQ(blocks[2], sim::Octets("DD | 1E 00 00 00 | 00 02"_hex).Text("77"));
    // 82 00 is the length 130, low byte first. The byte 43 is type 3 with 0x40 added for
    // DelayedPrint, and BarcodeParameter3 is the third of the five parameter bytes.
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
    // Still 3, as before: the refused block kept the print command from being sent.
    EXPECT_EQ(Device.Count(0xDE), 3u);
}

TEST_F(DeviceBarcodes, LoadsABlockOfTheHostsOwn)
{
    Printer.BlockType = 0;
    Printer.BlockNumber = 3;
    Printer.BlockDataHex = std::wstring(128, L'A');
    ASSERT_TRUE(Succeeds(LoadBlockData));
    EXPECT_EQ(Device.Last(0xDD), "DD | 1E 00 00 00 | 00 03"_hex + sim::Octets(64, 0xAA));
    // One code byte, the four bytes 1E 00 00 00, block type, block number and 64 data bytes make
    // 71.
    EXPECT_EQ(Device.Last(0xDD).size(), 71u);

    Printer.BlockDataHex += L"AA";
    EXPECT_TRUE(Rejects(LoadBlockData, L"BlockDataHex"));
    Printer.BlockDataHex.clear();
    Printer.BlockNumber = 256;
    EXPECT_TRUE(Rejects(LoadBlockData, L"BlockNumber"));
}

TEST_F(DeviceBarcodes, ASymbolTakesTheDevicesAlignmentCodesAndByteParameters)
{
    // The device's alignment codes are not the host's.
    const std::pair<int, std::uint8_t> alignments[] = {{0, 1}, {1, 0}, {2, 2}, {7, 1}};
    Printer.BlockDataHex = L"31 32";
    ASSERT_TRUE(Succeeds(LoadBlockData));
    Printer.BarcodeType = 3;
    Printer.BarcodeDataLength = 2;
    // The unknown alignment 7 gets code 1, the same as 0.
    for (const auto& [alignment, code] : alignments)
    {
        Printer.BarcodeAlignment = alignment;
        ASSERT_TRUE(Succeeds(Print2DBarcode));
        EXPECT_EQ(Device.Last(0xDE), "DE | 1E 00 00 00 | 03 | 02 00 | 00 | 00 00 00 00 00"_hex + sim::Octets{code})
            << alignment;
    }
    Printer.BarcodeParameter3 = 256;
    EXPECT_TRUE(Rejects(Print2DBarcode, L"BarcodeParameter3"));
    EXPECT_TRUE(Rejects(LoadAndPrint2DBarcode, L"BarcodeParameter3"));
    Printer.BarcodeParameter3 = 0;
    // One more than the two-byte length field can hold.
    Printer.BarcodeDataLength = 65536;
    EXPECT_TRUE(Rejects(Print2DBarcode, L"BarcodeDataLength"));
    // Blocks are numbered in one byte: 256 of them at most.
    Printer.BarCode = std::wstring(256 * 64 + 1, L'7');
    EXPECT_TRUE(Rejects(LoadAndPrint2DBarcode, L"Barcode"));
}

TEST_F(DeviceBarcodes, GivesUpOnADeviceThatStaysBusy)
{
    Printer.BarCode = L"data";
    Printer.BarcodeType = 3;
    Device.Inject(sim::Fault::Error(0x4B), {.On = 0xDE, .Times = 1000});
    const std::int64_t slept = Time.SleptMilliseconds();
    EXPECT_EQ(Printer.Run(LoadAndPrint2DBarcode), 0x4B);
    EXPECT_EQ(Device.Count(0xDE), 100u);
    // The text is loaded once; only the print command is repeated.
    EXPECT_EQ(Device.Count(0xDD), 1u);
    // The device is given time to finish, not asked a hundred times at once.
    EXPECT_GE(Time.SleptMilliseconds() - slept, 1000);
}

TEST_F(DeviceBarcodes, AModelWithoutTwoDimensionalCodesGetsADrawnQRCode)
{
    // Identification on connecting settles the model, so its capabilities are overridden
    // afterwards.
    ConnectDevice();
    Printer.CurrentModel().SetBoolParamValue(ModelParam::Cap2DBarcode, false);
    Printer.CurrentModel().SetBoolParamValue(ModelParam::CapFN, false);
    Printer.BarcodeType = 5;
    Printer.BarcodeFirstLine = 0;
    Printer.FirstLineNumber = 200;
    Printer.BarCode = L"fall back";
    ASSERT_TRUE(Succeeds(LoadAndPrint2DBarcode));
    EXPECT_EQ(Device.Count(0xDD) + Device.Count(0xDE), 0u);
    // The fallback leaves the QR type and the first line that it used in the properties.
    EXPECT_EQ(Printer.BarcodeType, 3);
    EXPECT_EQ(Printer.FirstLineNumber, 1);
    EXPECT_EQ(ReadBarcodes(Device.State().Part<sim::GraphicsMemory>().Printed), "fall back\n");
}

} // namespace
} // namespace tovex::test
