// A firmware update through the registered library: the run drives the device through a driver object of its own,
// on a worker, while the host's object refuses other commands and reports the run's progress.

#include "foundation/folders.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/checks.h"
#include "support/machine_lock.h"
#include "support/sandbox.h"
#include "support/serial_pair.h"
#include "support/simulator/link.h"
#include "support/typelib/driver_rig.h"

#include <gmock/gmock.h>

#include <windows.h>

#include <mutex>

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
    explicit FirmwareUpdate(const sim::Profile& profile = sim::Profile::Ffd12()) : DriverRig(profile) {}

    // The tool's place beside the library is one for every test program.
    MachineLock ToolTurn{L"FlashingTool"};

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
    // A run goes through steps that its status message names. It takes longer in all than one wait of a test: the
    // search for the device sleeps 5 s each time before it looks, and a busy machine stretches every exchange. So the
    // run is followed as a host would follow its progress: each change of the message that the test sees is given the
    // patience of a wait.
    int Outcome() const
    {
        while (Driver.Get_UpdateFirmwareStatus() == Running)
        {
            const std::wstring step = Driver.Get_UpdateFirmwareStatusMessage();
            const bool moved = Eventually([&] {
                return Driver.Get_UpdateFirmwareStatus() != Running || Driver.Get_UpdateFirmwareStatusMessage() != step;
            });
            if (!moved)
            {
                ADD_FAILURE() << "the run stays at \"" << ToUtf8(step) << "\"";
                break;
            }
        }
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

class FirmwareUpdateToFfd12 : public FirmwareUpdate
{
protected:
    FirmwareUpdateToFfd12() : FirmwareUpdate(sim::Profile::Ffd105()) {}
};

TEST_F(FirmwareUpdateToFfd12, ReRegistersTheRegisterWhenTheNewFirmwareCanDoFfd12)
{
    constexpr std::uint16_t CalculationStateReport = 0xFF38, ReregistrationReport = 0xFF34;
    const auto field = [&](int table, int number) {
        Driver.Set_TableNumber(table);
        Driver.Set_RowNumber(1);
        Driver.Set_FieldNumber(number);
        EXPECT_EQ(Driver.ReadTable(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
        return Driver.Get_ValueOfFieldInteger();
    };
    ASSERT_EQ(field(17, 17), 2);
    const int workMode = field(18, 21);
    Driver.Set_FWUpdateFFDParams(0b0011); // change the FFD, with marked goods
    ASSERT_EQ(Driver.SaveParams(), 0);
    Driver.Set_FileName(Image(2048));

    ASSERT_EQ(Driver.UpdateFirmware(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    ASSERT_EQ(Outcome(), 0) << ToUtf8(Driver.Get_UpdateFirmwareStatusMessage());
    EXPECT_EQ(Device.Executed(CalculationStateReport).size(), 1u);
    EXPECT_EQ(Device.Executed(ReregistrationReport).size(), 1u);
    EXPECT_EQ(field(17, 17), 4);
    EXPECT_EQ(field(18, 21), workMode | 1 << 4);
}

// A register on a serial line: told to reboot, it comes up in its loader, which calls for an image with "C" until a
// byte comes, takes the image by XMODEM-CRC until the end of the transfer, or leaves at once for the firmware when the
// first byte is no block.
class SerialRegister
{
public:
    SerialRegister(sim::Simulator& device, std::size_t imageSize) : FDevice(device), FImageSize(imageSize)
    {
        Line.Serve([this](ByteView bytes) { return Hear(bytes); }, [this] { return CallForImage(); });
    }

    Bytes Image() const
    {
        const std::lock_guard lock(FMutex);
        return FImage;
    }
    int Transfers() const
    {
        const std::lock_guard lock(FMutex);
        return FTransfers;
    }

private:
    static constexpr Byte Soh = 0x01, Eot = 0x04, Ack = 0x06;
    static constexpr std::int64_t RebootMs = 300;
    // The margin of a host held up between a call and its first block: a call after the block would be taken for its
    // answer, as on a real line.
    static constexpr std::int64_t CallIntervalMs = 3000;
    // FEh F3h, password 0 and the frame's check byte.
    static constexpr std::uint64_t RebootFrameEnd = 0xF3000000000B;

    Bytes Hear(ByteView bytes)
    {
        const std::lock_guard lock(FMutex);
        if (FInLoader && !bytes.empty() && FPending.empty() && bytes.front() != Soh && bytes.front() != Eot)
            FInLoader = false; // no transfer came: the loader starts the firmware
        if (FInLoader)
            return Load(bytes);
        Bytes answer;
        for (const Byte byte : bytes)
        {
            const sim::Octets part = FLink->Receive(sim::OctetView(&byte, 1)).Data();
            answer.insert(answer.end(), part.begin(), part.end());
            FRebootFrame = (FRebootFrame << 8 | byte) & 0xFFFFFFFFFFFF;
            // The host acknowledges the answer to FEh F3h: the device reboots into its loader.
            if (FRebooting && byte == Ack)
            {
                FRebooting = false;
                FInLoader = true;
                FPending.clear();
                FLink = std::make_unique<sim::Link>(FDevice);
                FNextCall = TickCount() + RebootMs;
                return {};
            }
            if (FRebootFrame == RebootFrameEnd && !part.empty())
                FRebooting = true;
        }
        return answer;
    }

    // The call is repeated: the host may have been putting aside what the firmware said when the first one came.
    Bytes CallForImage()
    {
        const std::lock_guard lock(FMutex);
        if (!FInLoader || !FPending.empty() || !FReceived.empty() || TickCount() < FNextCall)
            return {};
        FNextCall = TickCount() + CallIntervalMs;
        return {'C'};
    }

    Bytes Load(ByteView bytes)
    {
        Append(FPending, bytes);
        const std::size_t offset = FReceived.size();
        if (offset == FImageSize)
        {
            if (FPending != Bytes{Eot})
                return {};
            ++FTransfers;
            FImage = std::exchange(FReceived, {});
            FPending.clear();
            FInLoader = false;
            return {};
        }
        const std::size_t size = std::min<std::size_t>(128, FImageSize - offset);
        if (FPending.size() < size + 5)
            return {};
        FReceived.insert(FReceived.end(), FPending.begin() + 3,
                         FPending.begin() + 3 + static_cast<std::ptrdiff_t>(size));
        FPending.clear();
        return {Ack};
    }

    sim::Simulator& FDevice;
    std::size_t FImageSize;
    mutable std::mutex FMutex;
    std::unique_ptr<sim::Link> FLink = std::make_unique<sim::Link>(FDevice);
    std::uint64_t FRebootFrame = 0;
    bool FRebooting = false;
    bool FInLoader = false;
    std::int64_t FNextCall = 0;
    Bytes FPending;
    Bytes FReceived;
    Bytes FImage;
    int FTransfers = 0;

public:
    // Last, so that its server thread, which hears with the members above, ends before they do.
    SerialPair Line;
};

TEST_F(FirmwareUpdate, SendsTheImageToTheLoaderOverASerialLine)
{
    const std::size_t size = 3 * 128 + 17;
    SerialRegister device(Device, size);
    Driver.Disconnect();
    Driver.Set_ConnectionType(0);
    Driver.Set_ComNumber(device.Line.ComNumber());
    Driver.Set_BaudRate(6);
    Driver.Set_UpdateFirmwareMethod(1);
    ASSERT_EQ(Driver.GetECRStatus(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    Bytes image(size);
    for (std::size_t i = 0; i < size; ++i)
        image[i] = static_cast<Byte>(i * 13);
    const std::wstring file = ScratchPath(L"upd_app.bin");
    WriteFileData(file, image);
    Driver.Set_FileName(file);

    ASSERT_EQ(Driver.UpdateFirmware(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    EXPECT_TRUE(
        Eventually([&] { return Driver.Get_UpdateFirmwareStatusMessage().find(L"XMODEM") != std::wstring::npos; }));
    EXPECT_TRUE(Eventually([&] { return device.Transfers() == 1; }));
    EXPECT_EQ(device.Image(), image);
    const std::int64_t deadline = TickCount() + 90'000;
    while (Driver.Get_UpdateFirmwareStatus() == Running && TickCount() < deadline)
        SleepFor(100);
    EXPECT_EQ(Driver.Get_UpdateFirmwareStatus(), 0) << ToUtf8(Driver.Get_UpdateFirmwareStatusMessage());
    EXPECT_EQ(Driver.Get_UpdateFirmwareStatusMessage(), L"Обновление прошло успешно");
    EXPECT_EQ(Driver.GetECRStatus(), 0);
}

} // namespace
} // namespace tovex::test
