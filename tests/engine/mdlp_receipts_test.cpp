#include "engine/operations/fn_receipts.h"
#include "engine/operations/mdlp_receipts.h"
#include "support/engine/engine_test.h"

namespace tovex::test
{
namespace
{

class Mdlp : public EngineTest
{
protected:
    Mdlp()
    {
        Device.Execute("E0 | 1E 00 00 00"_hex);
        Printer.AutoOpenSession = false;
        Printer.CheckType = 1;
        Printer.Quantity = 1;
        Printer.Price = 100_rub;
        Printer.StringForPrinting = L"Лекарство";
        Printer.BarCode = L"010460406000600021N4N57RSCBUZTQ";
        Printer.UserAttributeValue = std::wstring(60, L'a') + std::wstring(40, L'b');
        Device.Script(0xFF67, "00 00 00"_hex); // the storage takes the code
    }
};

TEST_F(Mdlp, SendsTheUserAttributeAsAStructure)
{
    Printer.UserAttributeName = L"Код";
    Printer.UserAttributeValue = L"42";
    ASSERT_TRUE(Succeeds(FNSendUserAttribute));
    EXPECT_EQ(Device.Last(), "FF 0C | 1E 00 00 00 | 3C 04 0D 00 | 3D 04 03 00 8A AE A4 | 3E 04 02 00 34 32"_hex);
}

TEST_F(Mdlp, SellsAnItemWithItsReasonAndCode)
{
    ASSERT_TRUE(Succeeds(FNOperationMdlp));
    EXPECT_THAT(Device.Trace(), testing::EndsWith("FF46 FF4D FF67"));
    EXPECT_EQ(Device.Last(0xFF4D),
              sim::Octets("FF 4D | 1E 00 00 00 | A7 04 40 00"_hex).Text(std::string(60, 'a') + "bbbb"));
}

TEST_F(Mdlp, StopsAtTheFirstRefusal)
{
    Device.Inject(sim::Fault::Error(0x33), {.On = 0xFF4D});
    EXPECT_EQ(Printer.Run(FNOperationMdlp), 0x33);
    EXPECT_EQ(Device.Count(0xFF67), 0u);
}

TEST_F(Mdlp, ClosesWithTheUserAttribute)
{
    ASSERT_TRUE(Succeeds(FNOperation));
    Printer.Summ1 = 100_rub;
    Printer.UserAttributeName = L"N";
    Printer.UserAttributeValue = L"V";
    Device.ClearRecord();
    ASSERT_TRUE(Succeeds(FNCloseCheckMdlp));
    EXPECT_THAT(Device.Trace(), testing::StartsWith("FF0C"));
    EXPECT_THAT(Device.Trace(), testing::EndsWith("FF45"));
    EXPECT_FALSE(Device.State().OpenReceipt.has_value());

    Device.Inject(sim::Fault::Error(0x33), {.On = 0xFF0C});
    EXPECT_EQ(Printer.Run(FNCloseCheckMdlp), 0x33);
    EXPECT_EQ(Device.Count(0xFF45), 1u);
}

} // namespace
} // namespace tovex::test
