// Turns for tests that run side by side and need something of which the machine has only one.
#pragma once

#include "platform/handle.h"

#include <string>

namespace tovex::test
{

class MachineLock
{
public:
    explicit MachineLock(const std::wstring& name)
        : FMutex(CreateMutexW(nullptr, FALSE, (L"TovexTests." + name).c_str()))
    {
        WaitForSingleObject(FMutex.Get(), INFINITE);
    }
    ~MachineLock() { ReleaseMutex(FMutex.Get()); }

private:
    Handle FMutex;
};

} // namespace tovex::test
