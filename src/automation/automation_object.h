// An object with one dual interface: IUnknown, IDispatch and error information, all answered from its type library.
#pragma once

#include "platform/com_object.h"

namespace tovex
{

struct AutomationClass;

// Further interfaces of an object, kept apart so that their method names cannot clash with its automation members. A
// part has the identity and the lifetime of the object that owns it.
template <class... Interfaces>
class ObjectPart : public Interfaces...
{
public:
    explicit ObjectPart(IUnknown& owner) : FOwner(owner) {}

    HRESULT QueryInterface(REFIID id, void** object) final { return FOwner.QueryInterface(id, object); }
    ULONG AddRef() final { return FOwner.AddRef(); }
    ULONG Release() final { return FOwner.Release(); }

    IUnknown* FindInterface(REFIID id) { return PickInterface<Interfaces...>(*this, id); }

private:
    IUnknown& FOwner;
};

class AutomationObject : public Counted
{
public:
    const AutomationClass& Class() const { return FClass; }
    IDispatch& Dispatch() const { return FDispatch; }

    // Runs the body of a member, which gives an HRESULT or nothing for S_OK. An exception becomes a failed call whose
    // error information names this class.
    template <class Body>
    HRESULT SafeCall(Body&& body) const noexcept
    {
        return ComCall(body, FInterfaceId, FProgId);
    }

    // The same for code that has a catch block of its own.
    HRESULT SafeCallException() const noexcept { return ReportCurrentException(FInterfaceId, FProgId); }

protected:
    AutomationObject(IDispatch& dispatch, const AutomationClass& type);

    // Every interface that the default one extends is the same pointer.
    IUnknown* FindInterface(REFIID id) override;

    HRESULT CountTypeInfos(UINT* count) const noexcept;
    HRESULT FindTypeInfo(UINT index, ITypeInfo** info) const noexcept;
    HRESULT FindDispatchIds(LPOLESTR* names, UINT count, DISPID* ids) const noexcept;
    HRESULT InvokeMember(DISPID id, WORD kind, DISPPARAMS* arguments, VARIANT* result, EXCEPINFO* failure,
                         UINT* badArgument) const noexcept;

private:
    struct ErrorSupport final : ObjectPart<ISupportErrorInfo>
    {
        using ObjectPart::ObjectPart;
        HRESULT InterfaceSupportsErrorInfo(REFIID id) override;
    };

    ServerLock FServerLock;
    IDispatch& FDispatch;
    const AutomationClass& FClass;
    const IID& FInterfaceId;
    const wchar_t* FProgId;
    ErrorSupport FErrorSupport;
};

// Joins a dual interface to AutomationObject or to a class derived from it. The members are left to the next class.
template <class Interface, class Base = AutomationObject>
class Dual : public Interface, public Base
{
public:
    HRESULT QueryInterface(REFIID id, void** object) final { return Base::Query(id, object); }
    ULONG AddRef() final { return Base::AddReference(); }
    ULONG Release() final { return Base::ReleaseReference(); }

    HRESULT GetTypeInfoCount(UINT* count) final { return Base::CountTypeInfos(count); }
    HRESULT GetTypeInfo(UINT index, LCID, ITypeInfo** info) final { return Base::FindTypeInfo(index, info); }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) final
    {
        return Base::FindDispatchIds(names, count, ids);
    }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD kind, DISPPARAMS* arguments, VARIANT* result, EXCEPINFO* failure,
                   UINT* badArgument) final
    {
        return Base::InvokeMember(id, kind, arguments, result, failure, badArgument);
    }

protected:
    template <class... Args>
    explicit Dual(const Args&... args) : Base(static_cast<Interface&>(*this), args...)
    {
    }
};

} // namespace tovex
