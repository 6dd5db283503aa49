#include "platform/late_bound.h"

#include "platform/scope.h"

#include <algorithm>

namespace tovex
{
namespace
{

[[noreturn]] void Raise(EXCEPINFO& failure)
{
    if (failure.pfnDeferredFillIn)
        failure.pfnDeferredFillIn(&failure);
    const ScopeExit release([&] {
        for (const BSTR text : {failure.bstrSource, failure.bstrDescription, failure.bstrHelpFile})
            SysFreeString(text);
    });
    const HRESULT code = FAILED(failure.scode) ? failure.scode : DISP_E_EXCEPTION;
    const std::wstring description(BstrView(failure.bstrDescription));
    throw description.empty() ? EOleSysError(code) : EOleSysError(code, description);
}

} // namespace

Variant LateBound::Call(const std::wstring& name, const std::vector<Variant>& arguments) const
{
    return Invoke(name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {arguments.begin(), arguments.end()});
}

void LateBound::Put(const std::wstring& name, const Variant& value) const
{
    Invoke(name, DISPATCH_PROPERTYPUT, {value});
}

Variant LateBound::Invoke(const std::wstring& name, WORD kind, std::vector<VARIANT> arguments) const
{
    auto* names = const_cast<wchar_t*>(name.c_str());
    DISPID id = DISPID_UNKNOWN;
    if (const HRESULT found = FObject->GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &id); FAILED(found))
        throw EOleSysError(found);

    std::ranges::reverse(arguments);
    const bool writes = kind == DISPATCH_PROPERTYPUT;
    DISPID valueName = DISPID_PROPERTYPUT;
    DISPPARAMS params{arguments.data(), writes ? &valueName : nullptr, static_cast<UINT>(arguments.size()), writes};
    Variant result;
    EXCEPINFO failure{};
    const HRESULT answer = FObject->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &params, writes ? nullptr : &result,
                                           &failure, nullptr);
    if (answer == DISP_E_EXCEPTION)
        Raise(failure);
    if (FAILED(answer))
        throw EOleSysError(answer);
    return result;
}

VARIANT ReferenceTo(VARIANT& value)
{
    VARIANT reference{};
    reference.vt = VT_BYREF | value.vt;
    reference.byref = &value.llVal;
    return reference;
}

} // namespace tovex
