// A periodic timer that fires on the thread that started it, while that thread dispatches window messages.
#pragma once

#include <cstdint>
#include <functional>

namespace tovex
{

class Timer
{
public:
    // What the handler raises is dropped: there is nobody above a message loop to catch it.
    Timer(int intervalMilliseconds, std::function<void()> onTimer);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

    // Neither costs a system call when there is nothing to change.
    void Start();
    void Stop();

    bool Running() const { return FId != 0; }

private:
    int FInterval;
    std::function<void()> FOnTimer;
    std::uint32_t FThread = 0;
    std::uintptr_t FId = 0;
};

} // namespace tovex
