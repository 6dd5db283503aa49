#include "engine/operations/printing.h"
#include "support/engine/engine_test.h"

namespace tovex::test
{
namespace
{

class Printing : public EngineTest
{
protected:
    Printing()
    {
        Printer.WrapStrings = false;
        Printer.UseJournalRibbon = false;
    }
};

std::string Repeat(std::string_view text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

TEST_F(Printing, ALineGoesInItsFieldOnTheChosenTapes)
{
    ConnectDevice();
    Printer.StringForPrinting = L"Итог";
    ASSERT_TRUE(Succeeds(PrintString));
    EXPECT_EQ(Device.Last(0x17), "17 | 1E 00 00 00 | 02"_hex + sim::Octets().Field("Итог", 40));

    Printer.StringForPrinting = L"Спасибо";
    ASSERT_TRUE(Succeeds(PrintWideString));
    EXPECT_EQ(Device.Last(0x12), "12 | 1E 00 00 00 | 02"_hex + sim::Octets().Field("Спасибо", 20));
    EXPECT_EQ(Device.Tape(), "Итог\nСпасибо\n");
}

TEST_F(Printing, ABrunvelDeviceTakesTheTextUnpaddedAndCut)
{
    Device.Change([](sim::Device& device) { device.Model = device.Model.With(sim::Capability::Brunvel); });
    ConnectDevice();
    Printer.UseReceiptRibbon = false;
    Printer.StringForPrinting = L"Итог";
    ASSERT_TRUE(Succeeds(PrintString));
    EXPECT_EQ(Device.Last(0x17), "17 | 1E 00 00 00 | 00"_hex + sim::Octets().Text("Итог"));

    Printer.StringForPrinting = std::wstring(300, L'ж');
    ASSERT_TRUE(Succeeds(PrintWideString));
    EXPECT_EQ(Device.Last(0x12), "12 | 1E 00 00 00 | 00"_hex + sim::Octets().Text(Repeat("ж", 249)));
}

TEST_F(Printing, AWrappedTextBreaksAtTheWidthOfTheDefaultFont)
{
    ConnectDevice();
    Printer.WrapStrings = true;
    const std::wstring text = std::wstring(48, L'а') + std::wstring(48, L'б') + L"конец";
    Printer.StringForPrinting = text;
    ASSERT_TRUE(Succeeds(PrintString));

    // 576 dots in characters of 12 dots.
    EXPECT_EQ(Device.Trace(), "2E 1F 26 2F 2F 2F");
    EXPECT_EQ(Device.Last(0x26), "26 | 1E 00 00 00 | 01"_hex);
    EXPECT_EQ(Device.Executed(0x2F).front(), "2F | 1E 00 00 00 | 02 01"_hex + sim::Octets().Text(Repeat("а", 48)));
    EXPECT_EQ(Device.Tape(), Repeat("а", 48) + "\n" + Repeat("б", 48) + "\nконец\n");
    EXPECT_EQ(Printer.StringForPrinting, text);
    EXPECT_EQ(Printer.PrintStringWidth, 48);

    // The width is asked once, and an empty text is an empty line.
    Device.ClearRecord();
    Printer.StringForPrinting.clear();
    ASSERT_TRUE(Succeeds(PrintStringWithWrap));
    EXPECT_EQ(Device.Trace(), "2F");
}

TEST_F(Printing, AWrappedLineThatTheDeviceKeepsRefusingIsNotLost)
{
    ConnectDevice();
    const std::wstring text = std::wstring(50, L'ю');
    Printer.StringForPrinting = text;

    Device.Inject(sim::Fault::Error(0x50), {.On = 0x2F, .Times = 2});
    Device.Inject(sim::Fault::Error(0x4B), {.On = 0x2F, .Nth = 3});
    ASSERT_TRUE(Succeeds(PrintStringWithWrap));
    EXPECT_EQ(Device.Count(0x2F), 5);
    EXPECT_EQ(Device.Tape(), Repeat("ю", 48) + "\nюю\n");

    Device.ClearRecord();
    Device.Inject(sim::Fault::Error(0x4B), {.On = 0x2F, .Times = 5});
    EXPECT_EQ(Printer.Run(PrintStringWithWrap), 0x4B);
    EXPECT_EQ(Device.Count(0x2F), 5);
    EXPECT_EQ(Printer.StringForPrinting, text);

    Device.Inject(sim::Fault::Error(0x6B), {.On = 0x2F});
    EXPECT_EQ(Printer.Run(PrintStringWithWrap), 0x6B);
    EXPECT_EQ(Device.Count(0x2F), 6);
    EXPECT_EQ(Printer.StringForPrinting, text);
}

TEST_F(Printing, AFontThatCannotBeReadFailsTheLineAndPutsThePasswordBack)
{
    ConnectDevice();
    Printer.SysAdminPassword = 30;
    Printer.Password = 1;
    Device.Inject(sim::Fault::Error(0x33), {.On = 0x26, .Times = sim::Forever});
    EXPECT_EQ(Printer.Run(PrintStringWithWrap), 0x33);
    EXPECT_EQ(Device.Last(0x26), "26 | 1E 00 00 00 | 01"_hex);
    EXPECT_EQ(Printer.Password, 1);
    EXPECT_EQ(Device.Count(0x2F), 0);
}

TEST_F(Printing, TheHeaderComesFromTheReceiptTextTable)
{
    Device.Change([](sim::Device& device) {
        device.Tables.SetText(sim::ReceiptTextTable, 4, 1, "ООО Ромашка");
        device.Tables.SetText(sim::ReceiptTextTable, 5, 1, "г. Москва");
        device.Tables.SetText(sim::ReceiptTextTable, 6, 1, "Добро пожаловать");
    });
    ConnectDevice();
    Printer.TableNumber = 7;
    Printer.RowNumber = 8;
    Printer.FieldNumber = 9;
    Printer.StringForPrinting = L"своё";
    ASSERT_TRUE(Succeeds(PrintHeader));
    EXPECT_EQ(Device.Tape(), "ООО Ромашка\nг. Москва\nДобро пожаловать\n");
    EXPECT_EQ(Device.Executed(0x1F).at(1), "1F | 1E 00 00 00 | 04 05 00 01"_hex);

    Device.Inject(sim::Fault::Error(0x6B), {.On = 0x17, .Nth = 2});
    EXPECT_EQ(Printer.Run(PrintHeader), 0x6B);
    Device.Inject(sim::Fault::Error(0x33), {.On = 0x1F, .Nth = 3, .Times = sim::Forever});
    EXPECT_EQ(Printer.Run(PrintHeader), 0x33);
    EXPECT_EQ(Device.Tape(), "ООО Ромашка\nг. Москва\nДобро пожаловать\nООО Ромашка\n");
    EXPECT_EQ(std::tuple(Printer.TableNumber, Printer.RowNumber, Printer.FieldNumber), std::tuple(7, 8, 9));
    EXPECT_EQ(Printer.StringForPrinting, L"своё");
}

TEST_F(Printing, TheTitleHasItsNameAndNumber)
{
    ConnectDevice();
    Printer.DocumentName = L"Накладная";
    Printer.DocumentNumber = 0x1234;
    ASSERT_TRUE(Succeeds(PrintDocumentTitle));
    EXPECT_EQ(Device.Last(), "18 | 1E 00 00 00"_hex + sim::Octets().Field("Накладная", 30) + "34 12"_hex);

    Printer.DocumentNumber = 0x10000;
    EXPECT_TRUE(Rejects(PrintDocumentTitle, L"DocumentNumber"));
}

TEST_F(Printing, PaperIsFedAndCut)
{
    ConnectDevice();
    Printer.UseReceiptRibbon = Printer.UseJournalRibbon = true;
    Printer.StringQuantity = 3;
    ASSERT_TRUE(Succeeds(FeedDocument));
    EXPECT_EQ(Device.Last(), "29 | 1E 00 00 00 | 03 03"_hex);
    Printer.StringQuantity = 256;
    EXPECT_TRUE(Rejects(FeedDocument, L"StringQuantity"));

    Device.ClearRecord();
    Printer.CutType = true;
    Printer.FeedAfterCut = true;
    Printer.FeedLineCount = 4;
    ASSERT_TRUE(Succeeds(CutCheck));
    EXPECT_EQ(Device.Trace(), "25 29");
    EXPECT_EQ(Device.Last(0x25), "25 | 1E 00 00 00 | 01"_hex);
    EXPECT_EQ(Device.Last(0x29), "29 | 1E 00 00 00 | 02 04"_hex);

    Printer.FeedLineCount = 300;
    EXPECT_TRUE(Rejects(CutCheck, L"FeedLineCount"));
    Printer.FeedAfterCut = false;
    Device.ClearRecord();
    ASSERT_TRUE(Succeeds(CutCheck));
    EXPECT_EQ(Device.Trace(), "25");
}

TEST_F(Printing, ACutWaitsForTheStatusAndHonoursTheOldFirmwaresInvertedCut)
{
    ConnectDevice();
    Printer.ForgetDevice();
    Device.Inject(sim::Fault::Error(0x4F), {.On = 0x11, .Times = sim::Forever});
    EXPECT_EQ(Printer.Run(CutCheck), 0x4F);
    EXPECT_EQ(Device.Count(0x25), 0);
    Device.ClearFaults();

    ASSERT_TRUE(Succeeds(CutCheck));
    Printer.ECRBuild = 4766;
    Printer.ECRSoftDate = EncodeDate(2006, 1, 30);
    ASSERT_TRUE(Succeeds(CutCheck));
    EXPECT_EQ(Device.Last(0x25), "25 | 1E 00 00 00 | 01"_hex);
    Device.Inject(sim::Fault::Error(0x6B), {.On = 0x25});
    Printer.FeedAfterCut = true;
    EXPECT_EQ(Printer.Run(CutCheck), 0x6B);
    EXPECT_EQ(Device.Count(0x29), 0);
}

} // namespace
} // namespace tovex::test
