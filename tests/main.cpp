// The entry point of every test program: each test runs in a sandbox of its own and under a time limit.

#include "platform/handle.h"
#include "support/sandbox.h"
#include "support/stack_trace.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>

namespace tovex::test
{
namespace
{

// TOVEX_TEST_SECONDS shortens the limit while hunting a hang.
DWORD TestLimitMs()
{
    const char* seconds = std::getenv("TOVEX_TEST_SECONDS");
    return (seconds ? std::atoi(seconds) : 120) * 1000;
}

void CALLBACK OnTimeLimit(HANDLE testThread, BOOLEAN)
{
    ReportHang(testThread);
}

class Isolation : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override
    {
        CreateTimerQueueTimer(&FWatchdog, nullptr, OnTimeLimit, FThread.Get(), TestLimitMs(), 0,
                              WT_EXECUTEINTIMERTHREAD);
        FSandbox.emplace();
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        FSandbox.reset();
        DeleteTimerQueueTimer(nullptr, FWatchdog, INVALID_HANDLE_VALUE);
    }

    Handle FThread{OpenThread(THREAD_ALL_ACCESS, FALSE, GetCurrentThreadId())};
    HANDLE FWatchdog = nullptr;
    std::optional<Sandbox> FSandbox;
};

} // namespace
} // namespace tovex::test

int main(int argc, char** argv)
{
    tovex::test::ReportCrashes();
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new tovex::test::Isolation);
    return RUN_ALL_TESTS();
}
