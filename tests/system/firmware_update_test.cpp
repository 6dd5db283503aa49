// A firmware update through the registered library: the run drives the device through a driver object of its own,
// on a worker, while the host's object refuses other commands and reports the run's progress.

#include "foundation/folders.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/checks.h"
#include "support/sandbox.h"
#include "support/typelib/driver_rig.h"

#include <gmock/gmock.h>

#include <windows.h>

namespace tovex::test
{
namespace
{

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int Running = 1, Failed = 2;
constexpr std::uint16_t SetDfuMode = 0xFEED, Reboot = 0xFEF3;

class FirmwareUpdate : public testing::Test, public DriverRig
{
protected:
    void SetUp() override
    {
        CreateFolders(ExtractFilePath(Tool));
        ASSERT_TRUE(CopyFileW(BuiltPath(L"dfu_tool.exe").c_str(), Tool.c_str(), FALSE));
        SetEnvironmentVariableW(L"TOVEX_DFU_RECORD", Record.c_str());
        for (const auto setDelay : {&DriverClient::Set_FWUpdDelayBeforeWrite, &DriverClient::Set_FWUpdDelayBeforeSearch,
                                    &DriverClient::Set_FWUpdDelayAfterReboot, &DriverClient::Set_FWUpdWriteTimeout})
            (Driver.*setDelay)(0);
        // The run's own driver object reads them from the settings.
        ASSERT_EQ(Driver.SaveParams(), 0);
        Driver.Set_UpdateFirmwareMethod(0);
    }
    void TearDown() override
    {
        RemoveFile(Tool);
        SetEnvironmentVariableW(L"TOVEX_DFU_RECORD", nullptr);
    }

    std::wstring Image(std::size_t size) const
    {
        const std::wstring file = ScratchPath(L"upd_app.bin");
        WriteFileData(file, Bytes(size, 0x5A));
        return file;
    }
    int Outcome() const
    {
        EXPECT_TRUE(Eventually([&] { return Driver.Get_UpdateFirmwareStatus() != Running; }));
        return Driver.Get_UpdateFirmwareStatus();
    }
    std::vector<std::wstring> ToolRuns() const
    {
        return FileExists(Record) ? SplitLines(ReadTextFile(Record, Encoding::Utf8)) : std::vector<std::wstring>();
    }

    const std::wstring Tool = ExtractFilePath(BuiltPath(L"Tovex.dll")) + L"DFU\\Util\\dfu-util-static.exe";
    const std::wstring Record = ScratchPath(L"runs.txt");
};

TEST_F(FirmwareUpdate, WritesTheImageWithTheFlashingToolAndBringsTheDeviceBack)
{
    ASSERT_EQ(Driver.GetECRStatus(), 0);
    const std::wstring serial = Driver.Get_SerialNumber();
    const bool keepsTables = Driver.Get_ECRSoftVersion().starts_with(L"D");
    Driver.Set_FWUpdateSaveTables(true);
    Driver.Set_OFDExchangeSuspended(false);
    const std::wstring image = Image(4096);
    Driver.Set_FileName(image);

    ASSERT_EQ(Driver.UpdateFirmware(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    EXPECT_EQ(Driver.GetECRStatus(), -48);
    EXPECT_EQ(Driver.UpdateFirmware(), -48);
    EXPECT_FALSE(Driver.Get_OFDExchangeSuspended());
    EXPECT_TRUE(Driver.Get_PluginsEnabled());

    ASSERT_EQ(Outcome(), 0) << ToUtf8(Driver.Get_UpdateFirmwareStatusMessage());
    EXPECT_EQ(Driver.Get_UpdateFirmwareStatusMessage(), L"Обновление прошло успешно");
    EXPECT_THAT(ToolRuns(), ElementsAre(L"-D|" + image + L"|4096"));
    EXPECT_EQ(Device.Executed(SetDfuMode).size(), 1u);
    EXPECT_EQ(Device.Executed(Reboot).size(), 1u);
    EXPECT_EQ(FileExists(JoinPath(GetBackupTablesPath(), serial + L".csv")), !keepsTables);
    EXPECT_EQ(Driver.GetECRStatus(), 0);
    EXPECT_FALSE(Driver.Get_OFDExchangeSuspended());
}

TEST_F(FirmwareUpdate, RefusesAnEmptyImageBeforeTheDeviceIsTouched)
{
    Driver.Set_FileName(Image(0));
    ASSERT_EQ(Driver.UpdateFirmware(), 0);
    ASSERT_EQ(Outcome(), Failed);
    EXPECT_EQ(Driver.Get_UpdateFirmwareStatusMessage(),
              L"Ошибка обновления: Файл прошивки пуст: " + ScratchPath(L"upd_app.bin"));
    EXPECT_TRUE(Device.Executed(SetDfuMode).empty());
    EXPECT_THAT(ToolRuns(), IsEmpty());

    Driver.Set_FileName(ScratchPath(L"none.bin"));
    EXPECT_EQ(Driver.UpdateFirmware(), -40);
}

TEST_F(FirmwareUpdate, StopsWhenCancelledAndSaysSo)
{
    Driver.Set_FWUpdDelayBeforeWrite(60'000);
    ASSERT_EQ(Driver.SaveParams(), 0);
    Driver.Set_FileName(Image(100));
    ASSERT_EQ(Driver.UpdateFirmware(), 0);
    ASSERT_TRUE(Eventually([&] { return !Device.Executed(SetDfuMode).empty(); }));
    EXPECT_EQ(Driver.CancelFirmwareUpdate(), 0);
    EXPECT_EQ(Driver.Get_UpdateFirmwareStatus(), Failed);
    EXPECT_EQ(Driver.Get_UpdateFirmwareStatusMessage(), L"Ошибка обновления: Update aborted");
    EXPECT_THAT(ToolRuns(), IsEmpty());
    EXPECT_EQ(Driver.GetECRStatus(), 0);
}

TEST_F(FirmwareUpdate, StartsNothingWhileUpdatesAreSuspended)
{
    Driver.Set_UpdateFirmwareSuspended(true);
    Driver.Set_FileName(Image(100));
    EXPECT_EQ(Driver.UpdateFirmware(), 0);
    EXPECT_EQ(Driver.Get_UpdateFirmwareStatus(), 0);
    EXPECT_EQ(Driver.GetECRStatus(), 0);
    EXPECT_TRUE(Device.Executed(SetDfuMode).empty());
}

} // namespace
} // namespace tovex::test
