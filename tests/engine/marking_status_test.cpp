#include "engine/operations/fn_receipts.h"
#include "engine/operations/marking_status.h"
#include "engine/operations/session_opening.h"
#include "support/engine/engine_test.h"

namespace tovex::test
{
namespace
{

class MarkingStatus : public EngineTest
{
protected:
    void AwaitDecision()
    {
        Device.Change([](sim::Device& d) {
            d.Storage.Marking.Undecided = sim::Octets().Text("010460406000600021N4N57RSCBUZTQ");
        });
    }
};

TEST_F(MarkingStatus, DecidesAboutTheCheckedCode)
{
    ConnectDevice();
    const std::pair<int (*)(TFiscalPrinter&), sim::Octets> cases[] = {
        {FNAcceptMakringCode, "FF 69 | 1E 00 00 00 | 01"_hex},
        {FNAcceptMarkingCode, "FF 69 | 1E 00 00 00 | 01"_hex},
        {FNDeclineMarkingCode, "FF 69 | 1E 00 00 00 | 00"_hex},
        {FNMarkingClearBuffer, "FF 69 | 1E 00 00 00 | 02"_hex},
    };
    for (const auto& [operation, sent] : cases)
    {
        AwaitDecision();
        Device.ClearRecord();
        ASSERT_TRUE(Succeeds(operation));
        EXPECT_EQ(Device.Last(), sent);
    }
    EXPECT_TRUE(Device.State().Storage.Marking.Accepted.empty());

    // Nothing awaits a decision any more.
    EXPECT_NE(Printer.Run(FNAcceptMarkingCode), 0);
}

TEST_F(MarkingStatus, BindsACodeThroughTheDataBuffer)
{
    ConnectDevice();
    ASSERT_TRUE(Succeeds(OpenSession));
    Printer.AutoOpenSession = false;
    Printer.CheckType = 1;
    Printer.Quantity = 1;
    Printer.Price = 100_rub;
    Printer.StringForPrinting = L"Shoes";
    ASSERT_TRUE(Succeeds(FNOperation));

    Printer.BarCode = std::wstring(256, L'7');
    EXPECT_TRUE(Rejects(FNBindMarkingItem, L"BarCode"));

    const std::string code(255, '7');
    Printer.BarCode = std::wstring(code.begin(), code.end());
    Device.ClearRecord();
    ASSERT_TRUE(Succeeds(FNBindMarkingItem));
    EXPECT_EQ(Device.Trace(), "DD DD DD DD FF67");
    EXPECT_EQ(Device.Last(0xDD), sim::Octets("DD | 1E 00 00 00 | 01 | 03"_hex).Text(code.substr(192)));
    EXPECT_EQ(Device.Last(0xFF67), "FF 67 | 1E 00 00 00 | FF"_hex);
    EXPECT_EQ(Device.State().OpenReceipt->Items.back().MarkingCode, sim::Octets().Text(code));

    // A refused block ends it before the binding.
    Device.Inject(sim::Fault::Error(0x33), {.On = 0xDD});
    Device.ClearRecord();
    EXPECT_EQ(Printer.Run(FNBindMarkingItem), 0x33);
    EXPECT_EQ(Device.Trace(), "DD");
}

TEST_F(MarkingStatus, ReadsTheStateOfTheMarkingWork)
{
    ConnectDevice();
    AwaitDecision();
    ASSERT_TRUE(Succeeds(FNGetMarkingCodeWorkStatus));
    EXPECT_EQ(Device.Last(), "FF 70 | 1E 00 00 00"_hex);
    EXPECT_EQ(Printer.MCCheckStatus, 4);
    EXPECT_EQ(Printer.MCCommandFlags, 0xFF);
    ASSERT_TRUE(Succeeds(FNGetKMServerExchangeStatus));
    EXPECT_EQ(Device.Last(), "FF 68 | 1E 00 00 00"_hex);
    EXPECT_EQ(Printer.MessageCount, 0);
}

TEST_F(MarkingStatus, CutsTheItemNameToTheLengthAsked)
{
    const std::wstring name = L"Кроссовки беговые 42 р";
    const struct
    {
        int Length;
        std::wstring_view Name;
        std::wstring_view Kept;
    } cases[] = {{10, name, L"Кроссовки "}, {0, name, name}, {-1, name, name}, {10, L"Кеды", L"Кеды"}};
    for (const auto& [length, given, kept] : cases)
    {
        Printer.ItemNameLength = length;
        Printer.StringForPrinting = given;
        UpdateStringForPrinting(Printer);
        EXPECT_EQ(Printer.StringForPrinting, kept);
    }
}

} // namespace
} // namespace tovex::test
