// Owners of what Windows and C libraries hand out and want back.
#pragma once

#include "platform/exception.h"
#include "platform/win32.h"

#include <memory>

namespace tovex
{

template <auto Free>
struct FreeWith
{
    template <class Object>
    void operator()(Object* object) const noexcept
    {
        Free(object);
    }
};

// Owns a pointer or a pointer-like handle that the given function frees: Owned<SC_HANDLE, CloseServiceHandle>.
template <class Pointer, auto Free>
using Owned = std::unique_ptr<std::remove_pointer_t<Pointer>, FreeWith<Free>>;

// A kernel object. Both of Windows' "no handle" values make it empty.
class Handle
{
public:
    Handle() = default;
    explicit Handle(HANDLE handle) : FHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}

    HANDLE Get() const { return FHandle.get(); }
    void Close() { FHandle.reset(); }
    explicit operator bool() const { return FHandle != nullptr; }

private:
    Owned<HANDLE, CloseHandle> FHandle;
};

// A manual-reset event, not signalled.
inline Handle MakeEvent()
{
    Handle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!event)
        RaiseLastOSError();
    return event;
}

} // namespace tovex
