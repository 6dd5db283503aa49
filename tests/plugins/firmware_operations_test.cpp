#include "platform/files.h"
#include "plugins/firmware/firmware_operations.h"
#include "support/engine/engine_test.h"
#include "support/sandbox.h"

namespace tovex::test
{
namespace
{

// A model whose firmware is not written over USB.
sim::Profile ModelWithoutDfu()
{
    sim::Profile profile = sim::Profile::Ffd12();
    profile.ModelId = 152;
    return profile;
}

class UpdateFirmwareChecks : public EngineTest
{
protected:
    explicit UpdateFirmwareChecks(const sim::Profile& profile = sim::Profile::Ffd12()) : EngineTest(profile) {}

    void SetUp() override
    {
        ConnectDevice();
        Printer.PluginsEnabled = false;
        Printer.OFDExchangeSuspended = false;
        Printer.FileName = ScratchPath(L"none.bin");
    }
};

TEST_F(UpdateFirmwareChecks, RefusesAMissingFileAndPutsTheEngineBack)
{
    EXPECT_EQ(Printer.Run(UpdateFirmware), -40);
    EXPECT_FALSE(Printer.OFDExchangeSuspended);
    EXPECT_TRUE(Printer.PluginsEnabled);
    EXPECT_EQ(Get_UpdateFirmwareStatus(Printer), 0);
    EXPECT_FALSE(Printer.UpdatingFirmware);
}

TEST_F(UpdateFirmwareChecks, StartsNothingWhileUpdatesAreSuspended)
{
    Printer.UpdateFirmwareSuspended = true;
    EXPECT_EQ(Printer.Run(UpdateFirmware), 0);
    EXPECT_TRUE(Device.Executed().empty());
    EXPECT_EQ(Get_UpdateFirmwareStatus(Printer), 0);
}

class UpdateFirmwareWithoutDfu : public UpdateFirmwareChecks
{
protected:
    UpdateFirmwareWithoutDfu() : UpdateFirmwareChecks(ModelWithoutDfu()) {}
};

TEST_F(UpdateFirmwareWithoutDfu, IsRefusedBeforeTheFileIsLookedAt)
{
    EXPECT_EQ(Printer.Run(UpdateFirmware), -49);
    EXPECT_EQ(Printer.ResultCodeDescription, L"Режим DFU не поддерживается моделью");
}

TEST_F(UpdateFirmwareChecks, SwitchesTheDeviceIntoDfuModeWithoutAPassword)
{
    ASSERT_TRUE(Succeeds(SetDFUMode));
    EXPECT_EQ(Device.Last(), "FE ED 00 00 00 00"_hex);
    EXPECT_EQ(Printer.FECode, 0xED);
}

} // namespace
} // namespace tovex::test
