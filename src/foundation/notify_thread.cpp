#include "foundation/notify_thread.h"

#include "foundation/logger.h"
#include "platform/module.h"

namespace tovex
{
namespace
{

constexpr TLogger Logger(L"TNotifyThread");

void RunGuarded(const auto& handler, const auto&... args) noexcept
{
    try
    {
        if (handler)
            handler(args...);
    }
    catch (const std::exception& error)
    {
        Logger.Error(L"Execute", error);
    }
    catch (...)
    {
        Logger.Error(L"Execute (unknown exception)");
    }
}

} // namespace

TNotifyThread::TNotifyThread(Handler onExecute)
{
    PinThisModule();
    FThread = std::jthread([handler = std::move(onExecute)](std::stop_token stop) { RunGuarded(handler, stop); });
}

TNotifyThread& TNotifyThread::operator=(TNotifyThread&& other) noexcept
{
    if (this != &other)
    {
        Abandon();
        FThread = std::move(other.FThread);
    }
    return *this;
}

TNotifyThread::~TNotifyThread()
{
    Abandon();
}

void TNotifyThread::WaitFor() noexcept
{
    if (Started() && FThread.get_id() != std::this_thread::get_id())
        FThread.join();
}

void TNotifyThread::Stop() noexcept
{
    RequestStop();
    WaitFor();
}

// A worker that lets go of its own thread object runs on to its end alone.
void TNotifyThread::Abandon() noexcept
{
    Stop();
    if (Started())
        FThread.detach();
}

TNotifyThread AsyncAwait(TNotifyThread::Handler work, std::function<void()> done)
{
    return TNotifyThread([work = std::move(work), done = std::move(done)](std::stop_token stop) {
        RunGuarded(work, stop);
        RunGuarded(done);
    });
}

} // namespace tovex
