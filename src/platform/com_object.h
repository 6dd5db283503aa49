// What every COM object of the library shares: counted lifetime, and the step from an exception to an HRESULT.
#pragma once

#include "platform/com.h"
#include "platform/exception.h"

#include <atomic>

namespace tovex
{

// While one of these lives, the library tells COM that it is in use.
class ServerLock
{
public:
    ServerLock() { Change(1); }
    ServerLock(const ServerLock&) = delete;
    ServerLock& operator=(const ServerLock&) = delete;
    ~ServerLock() { Change(-1); }

    static void Change(int difference);
    static bool Held();
};

// An object that deletes itself with its last reference. MakeComObject makes it and owns the first.
class Counted
{
public:
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

protected:
    Counted() = default;
    virtual ~Counted() = default;

    ULONG AddReference() noexcept { return ++FReferences; }
    ULONG ReleaseReference() noexcept;
    HRESULT Query(REFIID id, void** object) noexcept;

    // The object as the given interface, without a new reference; null when it has no such interface.
    virtual IUnknown* FindInterface(REFIID id) = 0;

private:
    std::atomic<ULONG> FReferences = 1;
};

template <class Object, class... Args>
ComPtr<Object> MakeComObject(Args&&... args)
{
    ComPtr<Object> object;
    *object.Put() = new Object(std::forward<Args>(args)...);
    return object;
}

// The object as that one of the listed interfaces which has the identifier, or null.
template <class... Interfaces>
IUnknown* PickInterface(auto& object, REFIID id)
{
    IUnknown* found = nullptr;
    ((found = id == __uuidof(Interfaces) ? static_cast<Interfaces*>(&object) : found), ...);
    return found;
}

// IUnknown for a class that implements the given interfaces. One that also answers to their bases extends
// FindInterface.
template <class First, class... Others>
class ComObject : public First, public Others..., public Counted
{
public:
    HRESULT QueryInterface(REFIID id, void** object) final { return Query(id, object); }
    ULONG AddRef() final { return AddReference(); }
    ULONG Release() final { return ReleaseReference(); }

protected:
    IUnknown* FindInterface(REFIID id) override
    {
        return id == IID_IUnknown ? static_cast<First*>(this) : PickInterface<First, Others...>(*this, id);
    }
};

// Call it in a catch block. Makes the exception's message the thread's error information and gives the failure to
// return: the exception's own COM code if it has one, else E_UNEXPECTED.
HRESULT ReportCurrentException(const IID& interfaceId = GUID_NULL, const wchar_t* source = L"") noexcept;

// Runs the body of a COM method, which gives an HRESULT or nothing for S_OK.
template <class Body>
HRESULT ComCall(Body&& body, const IID& interfaceId = GUID_NULL, const wchar_t* source = L"") noexcept
try
{
    if constexpr (std::is_void_v<decltype(body())>)
        return body(), S_OK;
    else
        return body();
}
catch (...)
{
    return ReportCurrentException(interfaceId, source);
}

// What a pointer argument points to. Raises E_POINTER for null.
template <class Value>
Value& Required(Value* argument)
{
    if (!argument)
        throw EOleSysError(E_POINTER);
    return *argument;
}

} // namespace tovex
