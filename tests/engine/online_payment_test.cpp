#include "engine/operations/online_payment.h"
#include "support/engine/engine_test.h"

namespace tovex::test
{
namespace
{

class OnlinePayment : public EngineTest
{
protected:
    void SetUp() override
    {
        ConnectDevice();
        Printer.OPSystem = 2;
        Printer.OPTransactionType = 1;
        Printer.OPBarcodeInputType = 3;
        Printer.Summ1 = 123.45_rub;
        Printer.OPIdPayment = L"PAY-7";
    }
};

TEST_F(OnlinePayment, PaysWithoutAPasswordAndReadsBackWhatThePaymentLeft)
{
    ASSERT_TRUE(Succeeds(OnlinePay));
    EXPECT_EQ(Device.Last(), "FF 50 02 01 03 39 30 00 00 00 50 41 59 2D 37 00"_hex);

    Printer.OPSystem = Printer.OPTransactionType = 0;
    Printer.Summ1 = {};
    Printer.OPIdPayment.clear();
    ASSERT_TRUE(Succeeds(OPGetLastStatus));
    EXPECT_EQ(Device.Last(), "FF 51"_hex);
    EXPECT_EQ(Printer.OPSystem, 2);
    EXPECT_EQ(Printer.OPTransactionType, 1);
    EXPECT_EQ(Printer.Summ1, 123.45_rub);
    EXPECT_EQ(Printer.OPTransactionStatus, 0);
    EXPECT_EQ(Printer.OPIdPayment, L"PAY-7");

    Printer.OPRequisiteNumber = 1;
    ASSERT_TRUE(Succeeds(OPGetLastRequisite));
    EXPECT_EQ(Device.Last(), "FF 52 01"_hex);
    EXPECT_EQ(Printer.OPRequisiteValue, L"PAY-7");

    ASSERT_TRUE(Succeeds(GenerateMonoToken));
    EXPECT_EQ(Device.Last(), "FF 53"_hex);
    EXPECT_EQ(Printer.Token, L"TK00000001");
}

TEST_F(OnlinePayment, RefusesAnIdentifierThatTheFrameCannotHold)
{
    // A frame of the standard protocol holds 255 bytes: two of the code, eight of fields and the identifier's zero.
    Printer.OPIdPayment = std::wstring(244, L'7');
    ASSERT_TRUE(Succeeds(OnlinePay));
    const sim::Octets sent = Device.Last();
    ASSERT_EQ(sent.size(), 255u);
    EXPECT_EQ(sent.back(), 0);
    EXPECT_EQ(sent[sent.size() - 2], '7');

    Printer.OPIdPayment = std::wstring(300, L'7');
    EXPECT_TRUE(Rejects(OnlinePay, L"OPIdPayment"));
}

TEST_F(OnlinePayment, RefusesAFieldBeyondOneByte)
{
    Printer.OPSystem = 256;
    EXPECT_TRUE(Rejects(OnlinePay, L"OPSystem"));
    Printer.OPSystem = 0;
    Printer.OPBarcodeInputType = -1;
    EXPECT_TRUE(Rejects(OnlinePay, L"OPBarcodeInputType"));
    Printer.OPRequisiteNumber = 300;
    EXPECT_TRUE(Rejects(OPGetLastRequisite, L"OPRequisiteNumber"));
}

} // namespace
} // namespace tovex::test
