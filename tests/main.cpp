// The entry point of every test program: each test runs in a sandbox of its own and under a time limit.

#include "support/sandbox.h"

#include <gmock/gmock.h>
#include <windows.h>

#include <cstdio>
#include <optional>

namespace tovex::test
{
namespace
{

constexpr DWORD TestLimitMs = 180'000;

void CALLBACK EndHungTest(void* test, BOOLEAN)
{
    const auto& info = *static_cast<const testing::TestInfo*>(test);
    std::printf("[  FAILED  ] %s.%s hangs\n", info.test_suite_name(), info.name());
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), 1);
}

class Isolation : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo& test) override
    {
        CreateTimerQueueTimer(&FWatchdog, nullptr, EndHungTest, const_cast<testing::TestInfo*>(&test), TestLimitMs, 0,
                              WT_EXECUTEINTIMERTHREAD);
        FSandbox.emplace();
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        FSandbox.reset();
        DeleteTimerQueueTimer(nullptr, FWatchdog, INVALID_HANDLE_VALUE);
    }

    HANDLE FWatchdog = nullptr;
    std::optional<Sandbox> FSandbox;
};

} // namespace
} // namespace tovex::test

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new tovex::test::Isolation);
    return RUN_ALL_TESTS();
}
