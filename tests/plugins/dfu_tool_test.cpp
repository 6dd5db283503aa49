/*
 * Checks how DFUUtil runs the external flashing tool and judges its result, and how firmware
 * images are checked beforehand. The fixture copies a test program to the tool's path and steers
 * it through environment variables, which the started process inherits. That program records its
 * runs in a file, which the tests read back. The path is shared by all test programs, so a
 * machine-wide lock is held while a test of the fixture runs.
 */
#include "foundation/folders.h"
#include "platform/files.h"
#include "platform/scope.h"
#include "platform/text.h"
#include "plugins/firmware/dfu_update.h"
#include "support/checks.h"
#include "support/machine_lock.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

#include <windows.h>

namespace tovex::test
{
namespace
{

using testing::ElementsAre;

// Puts the stand-in for the flashing tool where the library expects it, and tells it how to behave.
class DfuToolTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The copy below fails if the folder of the tool does not exist yet.
        CreateFolders(ExtractFilePath(GetDFUUtilPath()));
        ASSERT_TRUE(CopyFileW(BuiltPath(L"dfu_tool.exe").c_str(), GetDFUUtilPath().c_str(), FALSE));
        Set(L"TOVEX_DFU_RECORD", Record);
    }
    void TearDown() override
    {
        // The variables belong to the whole process, so both they and the copied tool would
        // otherwise carry over into the next test.
        RemoveFile(GetDFUUtilPath());
        for (const wchar_t* name : {L"TOVEX_DFU_RECORD", L"TOVEX_DFU_OUTPUT", L"TOVEX_DFU_EXIT", L"TOVEX_DFU_FAILURES"})
            SetEnvironmentVariableW(name, nullptr);
    }

    static void Set(const wchar_t* name, const std::wstring& value) { SetEnvironmentVariableW(name, value.c_str()); }

    // Each line stands for one run of the tool, with its fields divided by bars.
    std::vector<std::wstring> Runs() const { return SplitLines(ReadTextFile(Record, Encoding::Utf8)); }

    // The path is fixed when the fixture is constructed, so SetUp can already hand it to the tool.
    const std::wstring Record = ScratchPath(L"runs.txt");

private:
    // The tool's place beside the library is one for every test program.
    MachineLock FTool{L"FlashingTool"};
};

TEST_F(DfuToolTest, PassesTheImageAsOneArgumentWhateverItsName)
{
    // The spaces and the -D inside the name would break into separate arguments if the path were
    // not quoted. The 300 at the end of the expected line is the size of the image.
    const std::wstring image = ScratchPath(L"new firmware -D x.bin");
    WriteFileData(image, Bytes(300, 7));
    DFUUtil(image);
    EXPECT_THAT(Runs(), ElementsAre(L"-D|" + image + L"|300"));
}

TEST_F(DfuToolTest, TakesDoneOrExitCodeZeroAsSuccess)
{
    struct Case
    {
        std::wstring_view Output;
        int ExitCode;
        std::wstring_view Failure;
    };
    // Done! in the output outweighs exit code 74, and exit code 0 is enough without it. When both
    // are missing, the error carries the exit code; in the last row it adds the line about the
    // device but leaves out the version line before it.
    const Case cases[] = {
        {L"Opening...\r\nDone!\r\n", 74, L"(no failure)"},
        {L"Nothing to say", 0, L"(no failure)"},
        {L"No DFU capable USB device available", 74, L"DFU util error: 74 "},
        {L"dfu-util 0.9\r\nCannot open DFU device", 3, L"DFU util error: 3 Cannot open DFU device"},
    };
    const std::wstring image = ScratchPath(L"upd_app.bin");
    WriteFileData(image, Bytes(10, 1));
    for (const Case& test : cases)
    {
        Set(L"TOVEX_DFU_OUTPUT", std::wstring(test.Output));
        Set(L"TOVEX_DFU_EXIT", std::to_wstring(test.ExitCode));
        // FailureOf gives the text (no failure) when nothing is thrown, so one comparison serves
        // both outcomes.
        EXPECT_EQ(FailureOf([&] { DFUUtil(image); }), test.Failure);
    }
}

TEST_F(DfuToolTest, NamesAMissingTool)
{
    // SetUp has just put the tool there, so it has to be removed again for this case.
    RemoveFile(GetDFUUtilPath());
    EXPECT_EQ(FailureOf([&] { DFUUtil(ScratchPath(L"upd_app.bin")); }), L"Не найден файл: " + GetDFUUtilPath());
}

// No tool is started here, so the test does without the fixture and its lock.
TEST(FirmwareImage, IsRefusedWhenEmptyOrMissing)
{
    const std::wstring image = ScratchPath(L"upd_app.bin");
    WriteFileData(image, {});
    EXPECT_EQ(FailureOf([&] { CheckFirmwareImage(image); }), L"Файл прошивки пуст: " + image);
    // For a missing image only the failure itself is checked, not its wording.
    EXPECT_NE(FailureOf([&] { CheckFirmwareImage(ScratchPath(L"none.bin")); }), L"(no failure)");
    WriteFileData(image, Bytes{1});
    // A single byte is enough to pass; an exception here would fail the test.
    CheckFirmwareImage(image);
}

} // namespace
} // namespace tovex::test
