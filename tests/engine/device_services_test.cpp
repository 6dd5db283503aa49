/*
 * Runs two service operations against scripted device replies and compares the bytes sent: DF
 * carries the password 30 (1E 00 00 00) and the operation type, while FF 16 carries neither.
 */
#include "engine/operations/device_services.h"
#include "support/engine/engine_test.h"

namespace tovex::test
{
namespace
{

using DeviceServices = EngineTest;

TEST_F(DeviceServices, TheControlTapeOperationGoesWithThePasswordAndTheMemoryResetWithout)
{
    ConnectDevice();
    Device.ScriptRaw(0xDF, "DF 00 | 1E"_hex);
    Device.ScriptRaw(0xFF16, "FF 16 00"_hex);
    Printer.OperationType = 1;
    ASSERT_TRUE(Succeeds(JournalOperation));
    EXPECT_EQ(Device.Last(), "DF | 1E 00 00 00 | 01"_hex);
    ASSERT_TRUE(Succeeds(InitEEPROM));
    EXPECT_EQ(Device.Last(), "FF 16"_hex);

    // Type 1 passed above; these values on either side are refused by property name.
    for (const int type : {-1, 2})
    {
        Printer.OperationType = type;
        EXPECT_TRUE(Rejects(JournalOperation, L"OperationType"));
    }
}

} // namespace
} // namespace tovex::test
