// Locks that processes share by name.
#pragma once

#include <memory>
#include <string>

namespace tovex
{

inline constexpr int WaitForever = -1;

// The thread that holds it may take it again. One that the system refuses to create is always free.
class TMutex
{
public:
    explicit TMutex(const std::wstring& name);

    bool Opened() const { return FHandle != nullptr; }

    // False when the time ran out. A mutex whose owner ended without releasing it is taken like any other.
    bool Lock(int timeoutMilliseconds = WaitForever);
    void Unlock() noexcept;

private:
    std::shared_ptr<void> FHandle;
};

// A semaphore with a single count. It has no owner: any thread may release it, and none may take it twice.
// Failures raise EOSError.
class TSemaphore
{
public:
    explicit TSemaphore(const std::wstring& name);

    // False when the time ran out.
    bool WaitFor(int timeoutMilliseconds = WaitForever);
    void Release();

private:
    std::shared_ptr<void> FHandle;
};

} // namespace tovex
