/*
 * Checks the operations that send a raw graphic line and those that work with text kept in the
 * device: the print buffer, the buffered daily report and the receipt output. Each test sets
 * Printer's properties, runs an operation and compares the bytes that the simulated device
 * received, or the text that came back in StringForPrinting. The buffer tests depend on order,
 * since a line can be read only after something has been kept and before the buffer is cleared.
 */
#include "engine/operations/buffers.h"
#include "engine/operations/printing.h"
#include "support/engine/engine_test.h"

namespace tovex::test
{
namespace
{

using Buffers = EngineTest;

TEST_F(Buffers, AGraphicLineFillsTheModelsWidth)
{
    ConnectDevice();
    Printer.SwapBytesMode = 1;
    Printer.LineNumber = 0x0102;
    // 0x81 reads the same in either bit order, so this case shows the padding alone: 10 bytes are
    // filled with zeros to the 40 of the model's line.
    Printer.LineData = Bytes(10, 0x81);
    ASSERT_TRUE(Succeeds(PrintLine));
    EXPECT_EQ(Device.Last(), "C5 | 1E 00 00 00 | 02 01"_hex + sim::Octets(10, 0x81) + sim::Octets(30, 0));

    Printer.SwapBytesMode = 0;
    Printer.LineData = Bytes(100, 0x01);
    ASSERT_TRUE(Succeeds(PrintLine));
    // Mode 0 reverses the bits within a byte, 0x01 to 0x80, and the 100 bytes are cut to 40.
    EXPECT_EQ(Device.Last(), "C5 | 1E 00 00 00 | 02 01"_hex + sim::Octets(40, 0x80));

    Printer.LineNumber = 0x10000;
    EXPECT_TRUE(Rejects(PrintLine, L"LineNumber"));
}

TEST_F(Buffers, TheLineCarriesThePrintFlagsWhereTheModelSaysSo)
{
    // The capability must be in place before connecting, when the driver learns the model.
    Device.Change([](sim::Device& device) { device.Model = device.Model.With(sim::Capability::GraphicsPrintFlags); });
    ConnectDevice();
    Printer.SwapBytesMode = 2;
    Printer.LineSwapBytes = true;
    Printer.UseJournalRibbon = false;
    Printer.UseReceiptRibbon = true;
    Printer.LineData = {0x01, 0x03};
    ASSERT_TRUE(Succeeds(PrintLine));
    // The flags byte 02 is the receipt without the journal. It comes on top of the 40 data bytes,
    // here 2 reversed ones and 38 zeros.
    EXPECT_EQ(Device.Last(), "C5 | 1E 00 00 00 | 00 00 | 02 | 80 C0"_hex + sim::Octets(38, 0));
}

TEST_F(Buffers, PrintedLinesAreReadBackAsText)
{
    ConnectDevice();
    Printer.WrapStrings = false;
    for (const wchar_t* line : {L"Первая", L"Вторая"})
    {
        Printer.StringForPrinting = line;
        ASSERT_TRUE(Succeeds(PrintString));
    }
    ASSERT_TRUE(Succeeds(ReadPrintBufferLineNumber));
    EXPECT_EQ(Printer.PrintBufferLineNumber, 2);

    // Buffer lines are numbered from 1, so 2 is the last of the two printed.
    Printer.LineNumber = 2;
    ASSERT_TRUE(Succeeds(ReadPrintBufferLine));
    EXPECT_EQ(Device.Last(), "C9 | 1E 00 00 00 | 02 00"_hex);
    EXPECT_EQ(Printer.StringForPrinting, L"Вторая");

    ASSERT_TRUE(Succeeds(ClearPrintBuffer));
    ASSERT_TRUE(Succeeds(ReadPrintBufferLineNumber));
    EXPECT_EQ(Printer.PrintBufferLineNumber, 0);
    Printer.LineNumber = -1;
    EXPECT_TRUE(Rejects(ReadPrintBufferLine, L"LineNumber"));
}

TEST_F(Buffers, KeptDailyReportsAreReadAndPrintedLater)
{
    ConnectDevice();
    Device.Change([](sim::Device& device) {
        device.Shift.IsOpen = true;
        device.Shift.Number = 7;
    });
    ASSERT_TRUE(Succeeds(PrintZReportInBuffer));
    EXPECT_FALSE(Device.State().Shift.IsOpen);

    Printer.PrintBufferFormat = 2;
    Printer.DocumentNumber = 0;
    Printer.LineNumber = 1;
    ASSERT_TRUE(Succeeds(ReadReportBufferLine));
    EXPECT_EQ(Device.Last(), "DB | 1E 00 00 00 | 00 01"_hex);
    EXPECT_EQ(Printer.StringForPrinting, L"СМЕНА 7");
    EXPECT_EQ(Printer.OperatorNumber, 30);

    ASSERT_TRUE(Succeeds(PrintZReportFromBuffer));
    // The tape holds the report once: keeping it closed the shift but printed nothing.
    EXPECT_EQ(Device.Tape(), "СУТОЧНЫЙ ОТЧЕТ С ГАШЕНИЕМ\nСМЕНА 7\n");
    ASSERT_TRUE(Succeeds(ClearReportBuffer));
    EXPECT_EQ(Printer.Run(ReadReportBufferLine), 0x33);

    Printer.DocumentNumber = 256;
    EXPECT_TRUE(Rejects(ReadReportBufferLine, L"DocumentNumber"));
    Printer.DocumentNumber = 0;
    Printer.LineNumber = 256;
    EXPECT_TRUE(Rejects(ReadReportBufferLine, L"LineNumber"));
}

TEST_F(Buffers, TheReceiptLeavesAsAsked)
{
    ConnectDevice();
    Printer.ReceiptOutputType = 0x102;
    ASSERT_TRUE(Succeeds(OutputReceipt));
    // Only the low byte of 0x102 is sent.
    EXPECT_EQ(Device.Last(), "F1 | 1E 00 00 00 | 02"_hex);
}

TEST_F(Buffers, TheDriverKeepsNoJournal)
{
    Printer.ResultCode = 5;
    EXPECT_TRUE(Succeeds(JournalClear));
    EXPECT_TRUE(Succeeds(JournalInit));
    EXPECT_TRUE(Succeeds(JournalGetRow));
    EXPECT_EQ(Get_JournalRowCount(Printer), 0);
    EXPECT_EQ(Get_JournalText(Printer), L"");
    // Nothing was received, not even an identification request.
    EXPECT_EQ(Device.Received().size(), 0u);
}

} // namespace
} // namespace tovex::test
