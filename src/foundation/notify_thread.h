// A worker thread that runs one handler. What the handler raises ends in the log.
#pragma once

#include <functional>
#include <stop_token>
#include <thread>

namespace tovex
{

class TNotifyThread
{
public:
    using Handler = std::function<void(std::stop_token)>;

    // No thread.
    TNotifyThread() = default;
    // Starts at once.
    explicit TNotifyThread(Handler onExecute);
    TNotifyThread(TNotifyThread&&) = default;

    // Both ask the present thread to stop, and wait for it.
    TNotifyThread& operator=(TNotifyThread&& other) noexcept;
    ~TNotifyThread();

    // From the start until it has been waited for, even when the handler has returned.
    bool Started() const { return FThread.joinable(); }

    void RequestStop() { FThread.request_stop(); }
    // Called by the worker itself, these do not wait.
    void WaitFor() noexcept;
    void Stop() noexcept;

private:
    void Abandon() noexcept;

    std::jthread FThread;
};

// Runs `done` on the worker after `work`, however that ended.
TNotifyThread AsyncAwait(TNotifyThread::Handler work, std::function<void()> done);

} // namespace tovex
