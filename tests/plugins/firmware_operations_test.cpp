#include "engine/operations/status.h"
#include "platform/files.h"
#include "plugins/firmware/dfu_update.h"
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

// A run has written its outcome, and its worker has not yet let the engine's commands through: the host that polls
// must not see it ended, nor start another run, nor find another updater's status.
TEST_F(UpdateFirmwareChecks, ReportsARunAsGoingUntilCommandsAreTakenAgain)
{
    Printer.FileName = ScratchPath(L"image.bin");
    WriteFileData(Printer.FileName, Bytes(100, 0x5A));
    const FirmwareUpdaters& updaters = Printer.Owned<FirmwareUpdaters>();
    Printer.UpdatingFirmware = true;
    Printer.UpdateFirmwareMethod = 1;

    EXPECT_EQ(Get_UpdateFirmwareStatus(Printer), 1);
    EXPECT_EQ(Printer.Run(UpdateFirmware), -48);
    EXPECT_EQ(Printer.Run(GetECRStatus), -48);
    EXPECT_NE(dynamic_cast<const TFWUpdateDFU*>(&updaters.Selected()), nullptr);

    Printer.UpdatingFirmware = false;
    EXPECT_EQ(Get_UpdateFirmwareStatus(Printer), 0);
    EXPECT_TRUE(Succeeds(GetECRStatus));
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
