/*
 * Lets 1C use an automation object through its add-in interfaces by turning numbered properties
 * and methods into IDispatch calls. 1C looks a name up to get an index, asks about the member by
 * that index, and then reads, writes or calls it; the index leads through the class description to
 * the dispatch identifier that Invoke needs. The work runs inside the object's SafeCall, so the
 * helpers can raise an error instead of returning one. Values handed back replace what 1C's
 * variant held before.
 */
#include "automation/addin_1c.h"

#include "automation/addin_arguments.h"

namespace tovex
{
namespace
{

constexpr const wchar_t* ComponentTechnologyVersion = L"1000";

// Returns null for an index out of range, the -1 of a failed search included. The queries that
// answer S_FALSE use it; reading, writing and calling go through Existing, which throws instead.
template <class Member>
const Member* At(const std::vector<Member>& members, LONG index)
{
    return index >= 0 && index < std::ssize(members) ? &members[index] : nullptr;
}

template <class Member>
const Member& Existing(const std::vector<Member>& members, LONG index)
{
    if (const Member* member = At(members, index))
        return *member;
    throw EOleSysError(DISP_E_MEMBERNOTFOUND);
}

// Alias 0 asks for the English name and any other value for the Russian one. The caller owns the
// string it gets; for an absent member the name is set to null, so no stale pointer is left
// behind.
HRESULT GiveName(const AddinMember* member, LONG alias, BSTR& name)
{
    name = member ? Bstr(alias != 0 ? member->RusName : member->EngName).Detach() : nullptr;
    return member ? S_OK : S_FALSE;
}

// 1C has no use for Booleans and money of OLE Automation's kind.
Variant PropertyFor1C(Variant value, VARTYPE declaredType)
{
    // The declared type decides, not the type of the value that arrived. True becomes 1, not the
    // -1 by which OLE Automation represents it.
    if (declaredType == VT_BOOL)
        return value.AsBool() ? 1 : 0;
    if (declaredType == VT_CY)
        return value.AsDouble();
    return value;
}

// What the result pointed to before is freed.
void Replace(VARIANT& result, Variant value)
{
    // The variant has to be initialised, since clearing it frees whatever it says it holds. Detach
    // then passes ownership of the new contents to the caller.
    VariantClear(&result);
    result = value.Detach();
}

} // namespace

Addin1C::Addin1C(const AutomationObject& object, const TLogger& logger)
    : ObjectPart(object.Dispatch()), FObject(object), FClass(object.Class()), FLogger(logger)
{
}

HRESULT Addin1C::GetInfo(SAFEARRAY** info)
{
    return FObject.SafeCall([&] {
        // 1C supplies the array, and the version goes into its first element; an array with no
        // elements is refused.
        const ArgumentArray array(Required(info));
        if (array.Elements().empty())
            return E_INVALIDARG;
        Replace(array.Elements().front(), ComponentTechnologyVersion);
        return S_OK;
    });
}

HRESULT Addin1C::RegisterExtensionAs(BSTR* name)
{
    return FObject.SafeCall([&] {
        BSTR& result = Required(name);
        result = Bstr(FClass.Name).Detach();
    });
}

HRESULT Addin1C::GetNProps(LONG* count)
{
    return Count(L"GetNProps", FClass.Props.size(), count);
}

HRESULT Addin1C::FindProp(BSTR name, LONG* index)
{
    return Find(L"FindProp", FClass.PropIndexes, name, index);
}

HRESULT Addin1C::GetPropName(LONG index, LONG alias, BSTR* name)
{
    return FObject.SafeCall([&] {
        FLogger.Debug(L"TActiveXControl1C.GetPropName");
        return GiveName(At(FClass.Props, index), alias, Required(name));
    });
}

HRESULT Addin1C::GetPropVal(LONG index, VARIANT* value)
{
    return FObject.SafeCall([&] {
        FLogger.Debug(L"TActiveXControl1C.GetPropVal");
        // Emptied before the index is checked, so that an unknown property, which throws on the
        // next line, does not leave an old value that looks like an answer.
        Replace(Required(value), {});
        const TAddinProp& prop = Existing(FClass.Props, index);

        DISPPARAMS none{};
        Variant read;
        const HRESULT answer =
            FObject.Dispatch().Invoke(prop.MemId, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &read, nullptr, nullptr);
        // Done whatever Invoke answered; a failure is then handed to 1C as its own result code.
        Replace(*value, PropertyFor1C(std::move(read), prop.Type));
        return answer;
    });
}

HRESULT Addin1C::SetPropVal(LONG index, VARIANT* value)
{
    return FObject.SafeCall([&] {
        FLogger.Debug(L"TActiveXControl1C.SetPropVal");
        // Invoke expects the new value of a property as a named argument with this identifier.
        DISPID name = DISPID_PROPERTYPUT;
        DISPPARAMS argument{&Required(value), &name, 1, 1};
        return FObject.Dispatch().Invoke(Existing(FClass.Props, index).MemId, IID_NULL, 0, DISPATCH_PROPERTYPUT,
                                         &argument, nullptr, nullptr, nullptr);
    });
}

HRESULT Addin1C::IsPropReadable(LONG index, BOOL* readable)
{
    return FObject.SafeCall([&] {
        FLogger.Debug(L"TActiveXControl1C.IsPropReadable");
        // Any property that exists counts as readable; for one that does not, the output is left
        // alone.
        if (!At(FClass.Props, index))
            return S_FALSE;
        Required(readable) = TRUE;
        return S_OK;
    });
}

HRESULT Addin1C::IsPropWritable(LONG index, BOOL* writable)
{
    return FObject.SafeCall([&] {
        FLogger.Debug(L"TActiveXControl1C.IsPropWritable");
        const TAddinProp* prop = At(FClass.Props, index);
        if (!prop)
            return S_FALSE;
        Required(writable) = prop->IsWritable;
        return S_OK;
    });
}

HRESULT Addin1C::GetNMethods(LONG* count)
{
    return Count(L"GetNMethods", FClass.Methods.size(), count);
}

HRESULT Addin1C::FindMethod(BSTR name, LONG* index)
{
    return Find(L"FindMethod", FClass.MethodIndexes, name, index);
}

HRESULT Addin1C::GetMethodName(LONG index, LONG alias, BSTR* name)
{
    return FObject.SafeCall([&] {
        const HRESULT answer = GiveName(At(FClass.Methods, index), alias, Required(name));
        // Logged only after GiveName has set the name, because the line reads it back.
        FLogger.Debug(L"TActiveXControl1C.GetMethodName(%d,%d,%s)=%d", index, alias, BstrView(*name), answer);
        return answer;
    });
}

HRESULT Addin1C::GetNParams(LONG index, LONG* count)
{
    return FObject.SafeCall([&] {
        FLogger.Debug(L"TActiveXControl1C.GetNParams");
        // Bound before the lookup because the log line prints it either way; for an unknown method
        // it still shows the caller's own value.
        LONG& result = Required(count);
        const TAddinFunc* method = At(FClass.Methods, index);
        if (method)
            result = method->Params.size();
        const HRESULT answer = method ? S_OK : S_FALSE;
        FLogger.Debug(L"TActiveXControl1C.GetNParams(%d, %d)=%d", index, result, answer);
        return answer;
    });
}

// Writes nothing to the variant, so 1C learns of no default value here.
HRESULT Addin1C::GetParamDefValue(LONG, LONG, VARIANT*)
{
    return FObject.SafeCall([&] { FLogger.Debug(L"TActiveXControl1C.GetParamDefValue"); });
}

HRESULT Addin1C::HasRetVal(LONG index, BOOL* hasResult)
{
    return FObject.SafeCall([&] {
        FLogger.Debug(L"TActiveXControl1C.HasRetVal");
        if (const TAddinFunc* method = At(FClass.Methods, index))
            Required(hasResult) = method->ResultType != VT_VOID;
    });
}

HRESULT Addin1C::CallAsProc(LONG index, SAFEARRAY** arguments)
{
    return FObject.SafeCall([&] {
        // CallAsFunc insists on a place for the result; this one takes it and frees it when the
        // call is over.
        Variant dropped = 0;
        const HRESULT answer = CallAsFunc(index, &dropped, arguments);
        FLogger.Debug(L"TActiveXControl1C.CallAsProc(%d)=%d", index, answer);
        return answer;
    });
}

HRESULT Addin1C::CallAsFunc(LONG index, VARIANT* result, SAFEARRAY** arguments)
{
    return FObject.SafeCall([&] {
        FLogger.Debug(L"%s(%d)", L"TActiveXControl1C.CallAsFunc", index);
        return Call(Existing(FClass.Methods, index), Required(result), arguments ? *arguments : nullptr);
    });
}

HRESULT Addin1C::Count(const wchar_t* operation, std::size_t size, LONG* count) const
{
    return FObject.SafeCall([&] {
        FLogger.Debug(L"TActiveXControl1C.%s", operation);
        Required(count) = size;
        FLogger.Debug(L"TActiveXControl1C.%s(%d)=%d", operation, size, S_OK);
    });
}

HRESULT Addin1C::Find(const wchar_t* operation, const NameIndex& names, BSTR name, LONG* index) const
{
    return FObject.SafeCall([&] {
        // A miss stores -1 and answers S_FALSE; 0 is a valid index and so a hit.
        Required(index) = names.Find(BstrView(name)).value_or(-1);
        const HRESULT answer = *index >= 0 ? S_OK : S_FALSE;
        FLogger.Debug(L"%s(%s, %d)=%d", operation, BstrView(name), *index, answer);
        return answer;
    });
}

// Checks, binds, invokes and hands back the result, logging each stage. CallAsProc arrives here
// too, by way of CallAsFunc.
HRESULT Addin1C::Call(const TAddinFunc& method, VARIANT& result, SAFEARRAY* array) const
{
    const ArgumentArray arguments(array);
    // Only a surplus is refused here: for a method of three parameters, two arguments go on to
    // BindArguments and four raise the error.
    if (arguments.Elements().size() > method.Params.size())
        throw EOleSysError(DISP_E_BADPARAMCOUNT);
    // Describing the arguments takes work, so it is skipped while the log is off.
    if (FLogger.Enabled())
        FLogger.Debug(L"%s", array ? DescribeArguments(method.Params, arguments.Elements()) : L"");
    FLogger.Debug(L"%s %s %s", L"Invoke ", method.EngName, method.RusName);

    // Has to stay alive and unchanged in size until Invoke returns, since params only points into
    // it.
    std::vector<VARIANT> slots = BindArguments(method.Params, arguments.Elements());
    DISPPARAMS params{slots.data(), nullptr, static_cast<UINT>(slots.size()), 0};
    Variant returned;
    // No exception details are requested, so a failing method reports through its result code
    // alone.
    const HRESULT answer = FObject.Dispatch().Invoke(method.MemId, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                                     &params, &returned, nullptr, nullptr);
    Replace(result, method.ResultType == VT_BOOL ? returned.AsBool() : std::move(returned));

    if (FLogger.Enabled())
    {
        // Reads the caller's variant, because the local one may already have been moved from.
        FLogger.Debug(L"RetValue:%s", TextOf(result));
        const std::wstring outcome = Format(L"Invoke: 0x%.8x (%s)", answer, SysErrorMessage(answer));
        // Only S_OK itself counts as success here; other success codes, such as S_FALSE, are
        // logged as errors too.
        answer == S_OK ? FLogger.Debug(L"%s", outcome) : FLogger.Error(L"%s", outcome);
    }
    return answer;
}

} // namespace tovex
