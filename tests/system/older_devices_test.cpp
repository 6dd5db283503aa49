/*
 * Drives the simulated device of the Classic profile through a slip receipt, a raw command and a
 * text block that is too long. Each test sets the driver's properties first and then calls the
 * method that works from them. The fixture connects before every test, and results are checked
 * both in the driver's properties and in what the device recorded.
 */
#include "support/checks.h"
#include "support/typelib/driver_rig.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using namespace sim::literals;

class OlderDevices : public testing::Test, public DriverRig
{
public:
    OlderDevices() : DriverRig(sim::Profile::Classic()) {}

    void SetUp() override { ASSERT_EQ(Driver.Connect(), 0) << ToUtf8(Driver.Get_ResultCodeDescription()); }
};

TEST_F(OlderDevices, PrintsASlipReceipt)
{
    Driver.Set_CheckType(0);
    ASSERT_EQ(Driver.OpenStandardFiscalSlipDocument(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    Driver.Set_OperationBlockFirstString(1);
    Driver.Set_Quantity(1);
    Driver.Set_Price(10_rub);
    Driver.Set_StringForPrinting(L"Хлеб");
    ASSERT_EQ(Driver.StandardRegistrationOnSlipDocument(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    Driver.Set_Summ1(50_rub);
    Driver.Set_StringForPrinting(L"");
    ASSERT_EQ(Driver.StandardCloseCheckOnSlipDocument(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    EXPECT_EQ(Driver.Get_Change(), 40_rub);

    Driver.Set_IntervalNumber(3);
    Driver.Set_IntervalValue(40);
    ASSERT_EQ(Driver.SetInterval(), 0);
    ASSERT_EQ(Driver.ConfigureSlipDocument(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    // Interval 3 lies at offset 2 when counted from zero, after 5 + 5 bytes, so the 40 set above
    // is byte 12 of the last command.
    EXPECT_EQ(Device.Last()[5 + 5 + 2], 40);
}

// The raw command and its answer cross as hexadecimal text.
TEST_F(OlderDevices, PassesARawCommandAsHexadecimalText)
{
    Driver.Set_BinaryConversion(1);
    Driver.Set_TransferBytes(L"13 1E 00 00 00");
    ASSERT_EQ(Driver.ExchangeBytes(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    EXPECT_EQ(Driver.Get_TransferBytes(), L"13 00 1E");
    // The beep shows that the device carried the command out, beyond the answer being well formed.
    EXPECT_EQ(Device.State().Beeps, 1);
}

TEST_F(OlderDevices, RefusesATextBlockThatTheFrameCannotHold)
{
    Driver.Set_TextBlockNumber(0);
    Driver.Set_TextBlock(std::wstring(250, L'x'));
    EXPECT_EQ(Driver.UlmakAddTextBlock(), -9);
    EXPECT_THAT(ToUtf8(Driver.Get_ResultCodeDescription()), testing::HasSubstr("TextBlock"));
    // The refusal comes before anything is sent: the device has seen no such command.
    EXPECT_EQ(Device.Count(0xD9), 0u);
}

} // namespace
} // namespace tovex::test
