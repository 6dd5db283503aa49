#include "foundation/named_locks.h"

#include "platform/exception.h"
#include "platform/win32.h"

namespace tovex
{
namespace
{

std::shared_ptr<void> Own(HANDLE handle)
{
    return handle ? std::shared_ptr<void>(handle, CloseHandle) : nullptr;
}

bool Acquire(HANDLE handle, int timeoutMilliseconds)
{
    const DWORD result = WaitForSingleObject(handle, static_cast<DWORD>(timeoutMilliseconds));
    if (result == WAIT_FAILED)
        RaiseLastOSError();
    return result != WAIT_TIMEOUT;
}

} // namespace

TMutex::TMutex(const std::wstring& name) : FHandle(Own(CreateMutexW(nullptr, FALSE, name.c_str()))) {}

bool TMutex::Lock(int timeoutMilliseconds)
{
    return !Opened() || Acquire(FHandle.get(), timeoutMilliseconds);
}

void TMutex::Unlock() noexcept
{
    if (Opened())
        ReleaseMutex(FHandle.get());
}

// Asks for no more rights than it needs, so that it can share a semaphore of another user's process.
TSemaphore::TSemaphore(const std::wstring& name)
{
    const HANDLE handle = CreateSemaphoreExW(nullptr, 1, 1, name.c_str(), 0, SYNCHRONIZE | SEMAPHORE_MODIFY_STATE);
    if (!handle)
        RaiseLastOSError();
    FHandle = Own(handle);
}

bool TSemaphore::WaitFor(int timeoutMilliseconds)
{
    return Acquire(FHandle.get(), timeoutMilliseconds);
}

void TSemaphore::Release()
{
    if (!ReleaseSemaphore(FHandle.get(), 1, nullptr))
        RaiseLastOSError();
}

} // namespace tovex
