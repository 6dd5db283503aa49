/*
 * Checks the small service commands on a simulated device: the exact bytes each sends, the refusal
 * of arguments that do not fit their field, the block-by-block dump of a unit and the reuse of a
 * status already read. Arguments and answers pass through properties of Printer, so a property set
 * once serves every later command that reads it.
 */
#include "engine/operations/service.h"
#include "engine/operations/status.h"
#include "support/engine/engine_test.h"

namespace tovex::test
{
namespace
{

using Service = EngineTest;

// Pairs of operations share a code and differ in the last byte, such as 01 to keep and 00 to push
// for F1. ResetSettings carries no password. Test is written with its namespace because inside a
// fixture the bare name means GoogleTest's own class.
TEST_F(Service, EachCommandCarriesItsArgument)
{
    const struct
    {
        int (*Operation)(TFiscalPrinter&);
        sim::Octets Sent;
    } cases[] = {
        {Beep, "13 | 1E 00 00 00"_hex},
        {OpenDrawer, "28 | 1E 00 00 00 | 01"_hex},
        {PresenterKeep, "F1 | 1E 00 00 00 | 01"_hex},
        {PresenterPush, "F1 | 1E 00 00 00 | 00"_hex},
        {OpenScreen, "F0 | 1E 00 00 00 | 01"_hex},
        {CloseScreen, "F0 | 1E 00 00 00 | 00"_hex},
        {tovex::Test, "19 | 1E 00 00 00 | 05"_hex},
        {InterruptTest, "2B | 1E 00 00 00"_hex},
        {ResetSettings, "16"_hex},
    };
    ConnectDevice();
    Printer.DrawerNumber = 1;
    Printer.RunningPeriod = 5;
    for (const auto& [operation, sent] : cases)
    {
        EXPECT_TRUE(Succeeds(operation));
        EXPECT_EQ(Device.Last(), sent);
    }
    EXPECT_EQ(Device.State().Beeps, 1);
    EXPECT_TRUE(Device.State().DrawerOpen);
}

// Each argument has one byte in its frame, so 256, 300 and -1 cannot be sent.
TEST_F(Service, ArgumentsOutOfRangeSendNothing)
{
    ConnectDevice();
    Printer.DrawerNumber = 256;
    EXPECT_TRUE(Rejects(OpenDrawer, L"DrawerNumber"));
    Printer.RunningPeriod = -1;
    EXPECT_TRUE(Rejects(tovex::Test, L"RunningPeriod"));
    Printer.DeviceCode = 300;
    EXPECT_TRUE(Rejects(DampRequest, L"DeviceCode"));
}

// DataBlockNumber changes its meaning: after the request it is the number of blocks to come, 3,
// and after a read it is the index of the block just read, counted from 0, so 1 after the second.
// Once the stream is interrupted, a further read gives 73h.
TEST_F(Service, AUnitIsDumpedBlockByBlock)
{
    ConnectDevice();
    Printer.DeviceCode = 2;
    ASSERT_TRUE(Succeeds(DampRequest));
    EXPECT_EQ(Device.Last(), "01 | 1E 00 00 00 | 02"_hex);
    EXPECT_EQ(Printer.DataBlockNumber, 3);

    ASSERT_TRUE(Succeeds(GetData));
    ASSERT_TRUE(Succeeds(GetData));
    EXPECT_EQ(Printer.DeviceCode, 2);
    EXPECT_EQ(Printer.DataBlockNumber, 1);
    EXPECT_EQ(Printer.DataBlock.size(), 32u);
    EXPECT_EQ(Printer.DataBlock[0], 32);
    ASSERT_TRUE(Succeeds(InterruptDataStream));
    EXPECT_EQ(Device.Trace(), "01 02 02 03");
    EXPECT_EQ(Printer.Run(GetData), 0x73);
}

TEST_F(Service, TheFullStatusIsReadOncePerConnection)
{
    // The short status brings the flags but not the firmware's build, which the cutter's quirk depends on.
    ASSERT_TRUE(Succeeds(GetShortECRStatus));
    ASSERT_TRUE(Succeeds(SessionGetEcrStatus));
    ASSERT_TRUE(Succeeds(SessionGetEcrStatus));
    EXPECT_EQ(Device.Count(0x11), 1);
}

} // namespace
} // namespace tovex::test
