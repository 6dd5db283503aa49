#include "automation/automation_object.h"

#include "automation/automation_class.h"

#include <algorithm>

namespace tovex
{
namespace
{

// The system's dispatcher trusts the counts and the pointers.
bool IsWellFormed(const DISPPARAMS* arguments)
{
    if (!arguments || arguments->cNamedArgs > arguments->cArgs)
        return false;
    if ((arguments->cArgs > 0 && !arguments->rgvarg) || (arguments->cNamedArgs > 0 && !arguments->rgdispidNamedArgs))
        return false;
    return std::none_of(arguments->rgvarg, arguments->rgvarg + arguments->cArgs,
                        [](const VARIANT& argument) { return (argument.vt & VT_BYREF) && !argument.byref; });
}

} // namespace

AutomationObject::AutomationObject(IDispatch& dispatch, const AutomationClass& type)
    : FDispatch(dispatch), FClass(type), FInterfaceId(type.Interfaces.front()), FProgId(type.ProgId.c_str()),
      FErrorSupport(dispatch)
{
}

IUnknown* AutomationObject::FindInterface(REFIID id)
{
    if (std::ranges::find(FClass.Interfaces, id) != FClass.Interfaces.end())
        return &FDispatch;
    return FErrorSupport.FindInterface(id);
}

HRESULT AutomationObject::CountTypeInfos(UINT* count) const noexcept
{
    return SafeCall([&] { Required(count) = 1; });
}

HRESULT AutomationObject::FindTypeInfo(UINT index, ITypeInfo** info) const noexcept
{
    return SafeCall([&] {
        Required(info) = nullptr;
        if (index != 0)
            return DISP_E_BADINDEX;
        *info = ComPtr(FClass.DispatchInfo).Detach();
        return S_OK;
    });
}

HRESULT AutomationObject::FindDispatchIds(LPOLESTR* names, UINT count, DISPID* ids) const noexcept
{
    if (!names || !ids || count == 0 || std::count(names, names + count, nullptr) > 0)
        return E_INVALIDARG;
    // Further names are those of parameters.
    if (count > 1)
        return FClass.DispatchInfo->GetIDsOfNames(names, count, ids);

    // Script engines ask before every call, and the type information would go through all its members each time.
    return SafeCall([&] {
        *ids = FClass.DispatchIds.Find(*names).value_or(DISPID_UNKNOWN);
        return *ids == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK;
    });
}

HRESULT AutomationObject::InvokeMember(DISPID id, WORD kind, DISPPARAMS* arguments, VARIANT* result, EXCEPINFO* failure,
                                       UINT* badArgument) const noexcept
{
    if (!IsWellFormed(arguments))
        return E_INVALIDARG;
    return FClass.DispatchInfo->Invoke(&FDispatch, id, kind, arguments, result, failure, badArgument);
}

HRESULT AutomationObject::ErrorSupport::InterfaceSupportsErrorInfo(REFIID id)
{
    ComPtr<IUnknown> implemented;
    return SUCCEEDED(QueryInterface(id, implemented.PutVoid())) ? S_OK : S_FALSE;
}

} // namespace tovex
