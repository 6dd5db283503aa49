#include "foundation/logger.h"

#include "foundation/notify_thread.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/text.h"
#include "support/fake_clock.h"
#include "support/foundation/captured_log.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace tovex::test
{
namespace
{

using testing::ElementsAre;
using testing::EndsWith;

constexpr TLogger Logger(L"TPort");

std::atomic<int> Allocations = 0;

class LogFile : public testing::Test
{
protected:
    LogFile()
    {
        Log.SetFileName(Path);
        Log.SetEnabled(true);
    }

    void LimitTo(int megabytes, int copies)
    {
        Log.SetMaxFileSize(megabytes);
        Log.SetMaxFileCount(copies);
    }

    void WriteMegabyteOf(wchar_t letter) { Log.Info(std::wstring(1 << 20, letter)); }
    wchar_t LetterOf(const wchar_t* suffix) const { return Trim(ReadTextFile(Path + suffix)).back(); }

    const std::wstring Path = ScratchPath(L"Logs\\a.log");
    TLogFile Log;
};

TEST_F(LogFile, ALineHasTimeThreadLevelAndTextInTheSystemCodePage)
{
    const FakeClock clock(EncodeDateTime({2026, 3, 5, 14, 7, 0}));
    Log.Error(L"Ошибка", Exception(L"中"));

    std::wstring line = FromAnsi(ReadFileData(Path));
    line.replace(18, 6, L"ss.zzz");
    EXPECT_EQ(line, Format(L"[05.03.2026 14:07:ss.zzz] [%.8d] [ERROR] Ошибка ?\r\n", GetCurrentThreadId()));
}

TEST_F(LogFile, SwitchedOffItMakesNothingAndSwitchedOnAgainItAppends)
{
    Log.SetEnabled(false);
    Log.Info(L"lost");
    EXPECT_FALSE(FolderExists(ScratchPath(L"Logs")));

    for (const wchar_t* text : {L"one", L"two"})
    {
        Log.SetEnabled(true);
        Log.Info(text);
        Log.SetEnabled(false);
    }
    EXPECT_THAT(SplitLines(ReadTextFile(Path)), ElementsAre(EndsWith(L"one"), EndsWith(L"two")));
}

TEST_F(LogFile, AFileThatAnotherLogHoldsLosesLinesOnlyUntilItIsFree)
{
    TLogFile other;
    other.SetFileName(Path);
    other.SetEnabled(true);
    other.Info(L"theirs");

    SetLastError(ERROR_CRC);
    Log.Info(L"lost");
    EXPECT_EQ(GetLastError(), DWORD{ERROR_CRC});

    other.SetFileName(ScratchPath(L"b.log"));
    Log.Info(L"ours");
    EXPECT_THAT(SplitLines(ReadTextFile(Path)), ElementsAre(EndsWith(L"theirs"), EndsWith(L"ours")));
}

TEST_F(LogFile, RollsOverIntoNumberedCopiesNewestFirst)
{
    LimitTo(1, 2);
    for (const wchar_t letter : {L'a', L'b', L'c'})
        WriteMegabyteOf(letter);

    EXPECT_THAT(FindFiles(Path + L"*"), testing::UnorderedElementsAre(L"a.log", L"a.log.1.log", L"a.log.2.log"));
    EXPECT_EQ(ReadTextFile(Path), L"");
    EXPECT_EQ(LetterOf(L".1.log"), L'c');
    EXPECT_EQ(LetterOf(L".2.log"), L'b');
}

TEST_F(LogFile, NeverRollsOverWithoutBothLimits)
{
    LimitTo(1, 0);
    WriteMegabyteOf(L'a');
    LimitTo(0, 1);
    WriteMegabyteOf(L'b');
    EXPECT_THAT(FindFiles(Path + L"*"), ElementsAre(L"a.log"));
    EXPECT_GT(ReadFileData(Path).size(), 2U << 20);
}

TEST_F(LogFile, AViewerThatBlocksTheRollOverCostsNoCopy)
{
    LimitTo(1, 1);
    WriteMegabyteOf(L'a');
    Handle viewer(CreateFileW(Path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr));
    WriteMegabyteOf(L'b');
    Log.Info(L"c");
    EXPECT_EQ(LetterOf(L".1.log"), L'a');
    EXPECT_EQ(LetterOf(L""), L'c');

    viewer.Close();
    Log.Info(L"d");
    EXPECT_EQ(LetterOf(L".1.log"), L'd');
}

TEST_F(LogFile, KeepsEveryLineWhileTheFileNameChangesUnderItsWriters)
{
    constexpr std::size_t LinesEach = 300;
    const std::wstring otherPath = ScratchPath(L"a much longer name of another file.log");
    const auto write = [&](std::stop_token) {
        for (std::size_t line = 0; line < LinesEach; ++line)
            Log.Debug(L"line");
    };
    {
        const TNotifyThread first(write), second(write);
        for (int change = 0; change <= 100; ++change)
        {
            Log.SetFileName(change % 2 == 0 ? Path : otherPath);
            Log.Debug(L"line");
        }
    }
    const auto lines = SplitLines(ReadTextFile(Path) + ReadTextFile(otherPath));
    EXPECT_EQ(lines.size(), 2 * LinesEach + 101);
    EXPECT_THAT(lines, testing::Each(EndsWith(L"] [DEBUG] line")));
}

TEST(NamedLogger, PutsItsNameBeforeEveryKindOfLine)
{
    const CapturedLog log;
    Logger.Debug(L"Port %d: %s", 3, Bytes{0, 171});
    Logger.Info(L"100%% of %s");
    Logger.Trace(L"Poll %d", 7);
    Logger.Error(L"Open");
    Logger.Error(L"Open %d", Exception(L"busy"));
    Logger.WriteMethodValue(L"Connected", true);
    Logger.WriteSeparator();

    EXPECT_THAT(log.Lines(),
                ElementsAre(L"[DEBUG] TPort Port 3: 00 AB", L"[ INFO] TPort 100%% of %s", L"[TRACE] TPort Poll 7",
                            L"[ERROR] TPort Open", L"[ERROR] TPort Open %d (busy)", L"[DEBUG] TPort Connected: True",
                            L"[ INFO] TPort " + std::wstring(60, L'-')));
}

TEST(NamedLogger, DumpsTrafficTwentyBytesALine)
{
    const CapturedLog log;
    Logger.WriteTxData({});
    Logger.WriteTxData(Bytes(20, 0x01));
    Logger.WriteRxData(Bytes(21, 0xFE));

    EXPECT_THAT(log.Lines(), ElementsAre(L"[DEBUG] TPort -> ", L"[DEBUG] TPort -> " + ToHex(Bytes(20, 0x01), L" "),
                                         L"[DEBUG] TPort <- " + ToHex(Bytes(20, 0xFE), L" "), L"[DEBUG] TPort <- FE"));
}

TEST(NamedLogger, AllocatesNothingWhileTheLogIsOff)
{
    const std::wstring text(100, L'x');
    const Bytes data(100);
    const Exception error(text);
    const auto allocationsOfLogging = [&] {
        const int before = Allocations;
        Logger.Debug(L"A pattern of some length %s %s %d", text, data, 1);
        Logger.Error(text, error);
        Logger.WriteMethodValue(text, text);
        Logger.WriteMethodValue(text, DateTime::FromDays(45'000.5));
        Logger.WriteTxData(data);
        Logger.WriteSeparator();
        GlobalLogger().Error(text, error);
        return Allocations - before;
    };

    GlobalLogger().SetEnabled(false);
    EXPECT_EQ(allocationsOfLogging(), 0);
    const CapturedLog log;
    EXPECT_GT(allocationsOfLogging(), 0);
}

} // namespace
} // namespace tovex::test

void* operator new(std::size_t size)
{
    ++tovex::test::Allocations;
    if (void* memory = std::malloc(size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
