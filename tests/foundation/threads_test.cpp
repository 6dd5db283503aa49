#include "foundation/notify_thread.h"

#include "foundation/named_locks.h"
#include "platform/clock.h"
#include "platform/com.h"
#include "support/checks.h"
#include "support/foundation/captured_log.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

// Test processes share the names of locks.
std::wstring UniqueName()
{
    return GuidToString(NewGuid());
}

void OnAnotherThread(const std::function<void()>& action)
{
    std::jthread(action).join();
}

TEST(NamedMutex, ExcludesOtherThreadsUntilEveryLockIsUndone)
{
    const std::wstring name = UniqueName();
    TMutex mutex(name);
    ASSERT_TRUE(mutex.Lock());
    ASSERT_TRUE(mutex.Lock(0));
    mutex.Unlock();
    OnAnotherThread([&] { EXPECT_FALSE(TMutex(name).Lock(0)); });
    mutex.Unlock();
    OnAnotherThread([&] { EXPECT_TRUE(TMutex(name).Lock(0)); });
}

TEST(NamedMutex, AnAbandonedOneIsTakenAndReleasedAsUsual)
{
    TMutex mutex(UniqueName());
    OnAnotherThread([&] { mutex.Lock(); });
    EXPECT_TRUE(mutex.Lock());
    mutex.Unlock();
    OnAnotherThread([&] { EXPECT_TRUE(mutex.Lock(0)); });
}

TEST(NamedMutex, OneThatCannotBeCreatedIsAlwaysFree)
{
    const std::wstring name = UniqueName();
    const TSemaphore holderOfTheName(name);
    TMutex mutex(name);
    EXPECT_FALSE(mutex.Opened());
    EXPECT_TRUE(mutex.Lock(0));
}

TEST(NamedSemaphore, HasOneCountForAllWhoOpenIt)
{
    const std::wstring name = UniqueName();
    TSemaphore first(name);
    ASSERT_TRUE(first.WaitFor());
    TSemaphore second(name);
    EXPECT_FALSE(second.WaitFor(0));
    first.Release();
    EXPECT_THROW(first.Release(), EOSError);
    EXPECT_TRUE(second.WaitFor(0));
}

TEST(NotifyThread, CompletionRunsAfterWorkThatRaisesAndTheFailureIsLogged)
{
    const CapturedLog log;
    bool done = false;
    AsyncAwait([](std::stop_token) { throw Exception(L"boom"); }, [&] { done = true; }).WaitFor();
    EXPECT_TRUE(done);
    EXPECT_THAT(log.Lines(), testing::ElementsAre(L"[ERROR] TNotifyThread Execute (boom)"));
}

TEST(NotifyThread, ReplacingItStopsAndAwaitsTheWorker)
{
    bool stopped = false;
    TNotifyThread thread([&](std::stop_token stop) { stopped = !SleepFor(60'000, stop); });
    thread = {};
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(thread.Started());
}

TEST(NotifyThread, AWorkerMayFreeItsOwnThreadObject)
{
    std::atomic<bool> owned = false, freed = false;
    std::unique_ptr<TNotifyThread> thread;
    thread = std::make_unique<TNotifyThread>([&](std::stop_token) {
        Eventually([&] { return owned.load(); });
        thread.reset();
        freed = true;
    });
    owned = true;
    EXPECT_TRUE(Eventually([&] { return freed.load(); }));
}

} // namespace
} // namespace tovex::test
