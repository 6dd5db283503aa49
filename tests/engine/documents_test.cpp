/*
 * Exercises printing of documents, the cash acceptor, the last receipt, signed text blocks and
 * slip line intervals on the classic profile. Most tests set properties, run an operation and
 * compare the last command received with the expected bytes; readings are checked through the
 * properties they fill. Slip intervals live in the driver alone, and their test runs without
 * connecting.
 */
#include "engine/operations/documents.h"
#include "engine/operations/peripherals.h"
#include "engine/operations/slip_documents.h"
#include "engine/property_views.h"
#include "platform/code_page.h"
#include "support/engine/engine_test.h"

namespace tovex::test
{
namespace
{

class Documents : public EngineTest
{
protected:
    Documents() : EngineTest(sim::Profile::Classic()) {}
};

TEST_F(Documents, EachCommandCarriesItsArgument)
{
    const struct
    {
        int (*Operation)(TFiscalPrinter&);
        sim::Octets Sent;
    } cases[] = {
        {PrintCliche, "52 | 1E 00 00 00"_hex},
        {FinishDocument, "53 | 1E 00 00 00 | 01"_hex},
        {PrintTrailer, "54 | 1E 00 00 00"_hex},
        {ReprintSlipDocument, "E1 | 1E 00 00 00"_hex},
        {OpenNonfiscalDocument, "E2 | 1E 00 00 00"_hex},
        {PrintAttribute, "E4 | 1E 00 00 00 | 07"_hex + sim::Octets().Text("Заказ 15")},
        {CloseNonfiscalDocument, "E3 | 1E 00 00 00"_hex},
        {CashAcceptorReport, "E7 | 1E 00 00 00"_hex},
    };
    ConnectDevice();
    Printer.FinishDocumentMode = 1;
    Printer.AttributeNumber = 7;
    Printer.AttributeValue = L"Заказ 15";
    for (const auto& [operation, sent] : cases)
    {
        EXPECT_TRUE(Succeeds(operation));
        EXPECT_EQ(Device.Last(), sent);
    }
}

TEST_F(Documents, ArgumentsOutOfRangeSendNothing)
{
    ConnectDevice();
    Printer.FinishDocumentMode = 256;
    EXPECT_TRUE(Rejects(FinishDocument, L"FinishDocumentMode"));
    Printer.AttributeNumber = 256;
    Printer.AttributeValue = L"x";
    EXPECT_TRUE(Rejects(PrintAttribute, L"AttributeNumber"));
    Printer.AttributeNumber = 1;
    // Both an empty value and one of 201 characters are refused, so the attribute needs some text.
    for (const std::size_t length : {0, 201})
    {
        Printer.AttributeValue.assign(length, L'x');
        EXPECT_TRUE(Rejects(PrintAttribute, L"AttributeValue"));
    }
    // The next test reads register 2 and banknote type 23, which makes 3 and 24 the first refused
    // values.
    Printer.RegisterNumber = 3;
    EXPECT_TRUE(Rejects(GetCashAcceptorRegisters, L"RegisterNumber"));
    Printer.BanknoteType = 24;
    EXPECT_TRUE(Rejects(ReadBanknoteCount, L"BanknoteType"));
}

TEST_F(Documents, TheCashAcceptorReportsItsStateAndCounters)
{
    ConnectDevice();
    ASSERT_TRUE(Succeeds(GetCashAcceptorStatus));
    EXPECT_EQ(Printer.CashAcceptorPollingMode, 1);
    EXPECT_EQ(Printer.Poll1, 0x14);

    Printer.RegisterNumber = 2;
    ASSERT_TRUE(Succeeds(GetCashAcceptorRegisters));
    EXPECT_EQ(Device.Last(), "E6 | 1E 00 00 00 | 02"_hex);
    // The simulator's count is 200 plus the type, so a wrong index would show as a wrong count.
    for (const auto& [type, count] : {std::pair{0, 200}, {23, 223}})
    {
        Printer.BanknoteType = type;
        ASSERT_TRUE(Succeeds(ReadBanknoteCount));
        EXPECT_EQ(Printer.BanknoteCount, count);
    }
}

TEST_F(Documents, TheLastReceiptIsReadLineByLineWithItsMac)
{
    ConnectDevice();
    // With no document printed yet the device answers 56h. An empty nonfiscal document is enough
    // to give it one.
    EXPECT_EQ(Printer.Run(ReadLastReceipt), 0x56);
    ASSERT_TRUE(Succeeds(OpenNonfiscalDocument));
    ASSERT_TRUE(Succeeds(CloseNonfiscalDocument));
    ASSERT_FALSE(Device.State().LastDocument.empty());

    // The request comes first; the line and the MAC are then read from what it prepared.
    ASSERT_TRUE(Succeeds(ReadLastReceipt));
    ASSERT_TRUE(Succeeds(ReadLastReceiptLine));
    EXPECT_EQ(Printer.LineData, ToBytes(sim::Octets().Text(Device.State().LastDocument.front())));
    ASSERT_TRUE(Succeeds(ReadLastReceiptMac));
    EXPECT_NE(Printer.KPKNumber, 0);
}

TEST_F(Documents, TextBlocksAreSignedWithAMac)
{
    ConnectDevice();
    ASSERT_TRUE(Succeeds(UlmakClearBuffer));
    Printer.TextBlockNumber = 0;
    Printer.TextBlock = L"AB";
    ASSERT_TRUE(Succeeds(UlmakAddTextBlock));
    EXPECT_EQ(Device.Last(), "D9 | 1E 00 00 00 | 00 | 41 42"_hex);
    // Only the low byte of the number goes: 300 is block 2Ch.
    Printer.TextBlockNumber = 300;
    ASSERT_TRUE(Succeeds(UlmakCreateMac));
    EXPECT_EQ(Device.Last(), "DA | 1E 00 00 00 | 2C"_hex);
    // The simulator's MAC is the plain sum of the text bytes, 131 for "AB", which shows that the
    // block reached its buffer.
    EXPECT_EQ(Printer.KPKNumber, 0x41 + 0x42);
}

TEST_F(Documents, ATextBlockMustFitTheFrame)
{
    ConnectDevice();
    // Unlike UlmakCreateMac, which cuts the number to a byte, adding a block refuses a number
    // above 255.
    Printer.TextBlockNumber = 256;
    EXPECT_EQ(Printer.Run(UlmakAddTextBlock), DriverCode::InvalidProperty);
    EXPECT_EQ(Printer.ResultCodeDescription, L"Неверное значение свойства TextBlockNumber (256).");
    Printer.TextBlockNumber = 1;
    Printer.TextBlock.assign(256, L'x');
    EXPECT_TRUE(Rejects(UlmakAddTextBlock, L"TextBlock"));
    // The older protocol writes the length in one byte, so that 255 characters would make a corrupt frame.
    Printer.TextBlock.assign(250, L'x');
    EXPECT_TRUE(Rejects(UlmakAddTextBlock, L"TextBlock"));
    // The length counts the command, four password bytes, the block number and the text: 1 + 4 + 1
    // + 249 = 255, the most that one byte holds.
    Printer.TextBlock.assign(249, L'x');
    EXPECT_TRUE(Succeeds(UlmakAddTextBlock));
    // The one command is that of the last call; the three refused calls sent nothing.
    EXPECT_TRUE(Device.Received().size() == 1);
}

TEST_F(Documents, SlipLinesKeepTheirSpacingOneByOne)
{
    Set_SlipStringIntervals(Printer, Bytes{7, 8, 9});
    // Line numbers count from 1, so 2 picks the second byte of {7, 8, 9}.
    Printer.IntervalNumber = 2;
    ASSERT_TRUE(Succeeds(GetInterval));
    EXPECT_EQ(Printer.IntervalValue, 8);

    // 199 is the last line, hence the check of the last byte in the list.
    Printer.IntervalNumber = 199;
    Printer.IntervalValue = 255;
    ASSERT_TRUE(Succeeds(SetInterval));
    EXPECT_EQ(Get_SlipStringIntervals(Printer).back(), 255);

    const Bytes before = Get_SlipStringIntervals(Printer);
    for (const int number : {0, 200})
    {
        Printer.IntervalNumber = number;
        EXPECT_TRUE(Rejects(SetInterval, L"IntervalNumber"));
        EXPECT_TRUE(Rejects(GetInterval, L"IntervalNumber"));
    }
    Printer.IntervalNumber = 1;
    Printer.IntervalValue = 256;
    EXPECT_TRUE(Rejects(SetInterval, L"IntervalValue"));
    // A refused number or value must leave the stored intervals as they were.
    EXPECT_EQ(Get_SlipStringIntervals(Printer), before);
}

TEST_F(Documents, MembersWithoutACommandSendNothingAndOneKeepsTheResult)
{
    ConnectDevice();
    Printer.SetResult(0x33, L"earlier");
    // The call returns success yet leaves ResultCode at 33h, so its return value and ResultCode
    // differ here. CardPayProperties clears the result instead.
    EXPECT_TRUE(Succeeds(GetCloudCashdeskParams));
    EXPECT_EQ(Printer.ResultCode, 0x33);
    EXPECT_EQ(Printer.ResultCodeDescription, L"earlier");
    EXPECT_TRUE(Succeeds(CardPayProperties));
    EXPECT_EQ(Printer.ResultCode, 0);
    EXPECT_TRUE(Device.Received().empty());
}

} // namespace
} // namespace tovex::test
