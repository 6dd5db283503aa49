#include "engine/operations/plain_transfer.h"
#include "support/engine/engine_test.h"

namespace tovex::test
{
namespace
{

class PlainTransfer : public EngineTest
{
};

TEST_F(PlainTransfer, IsSwitchedWithoutAPassword)
{
    ConnectDevice();
    ASSERT_TRUE(Succeeds(PlainTransferDisable));
    EXPECT_EQ(Device.Last(), "FE 06"_hex);
    EXPECT_EQ(Printer.FECode, 6);

    ASSERT_TRUE(Succeeds(PlainTransferEnable));
    EXPECT_EQ(Device.Last(), "FE 05"_hex);
    EXPECT_EQ(Printer.FECode, 5);
}

TEST_F(PlainTransfer, ARefusalIsTheResult)
{
    ConnectDevice();
    Device.Inject(sim::Fault::Error(0x37), {.On = 0xFE05});
    EXPECT_EQ(Printer.Run(PlainTransferEnable), 0x37);
}

} // namespace
} // namespace tovex::test
