/*
 * Calls an add-in the way a scripting host does: it looks a member up by name, then uses the index
 * with the extender interface. Arguments travel in a safe array and come back from it, so that
 * values changed by the method reach the caller. The lifecycle interface is initialised before
 * anything else is asked of the object.
 */
#include "support/addin_host.h"

#include "platform/handle.h"

#include <algorithm>

namespace tovex::test
{
namespace
{

// Lends the values to a call as a safe array.
void WithArray(std::vector<Variant>& values, const auto& call)
{
    const Owned<SAFEARRAY*, SafeArrayDestroy> array(SafeArrayCreateVector(VT_VARIANT, 0, values.size()));
    auto* elements = static_cast<Variant*>(array->pvData);
    // Swapping moves the values in and out without copying. If the call fails, they stay in the
    // array and are destroyed with it, and the vector is left with empty ones.
    std::swap_ranges(values.begin(), values.end(), elements);
    SAFEARRAY* passed = array.get();
    OleCheck(call(&passed));
    std::swap_ranges(values.begin(), values.end(), elements);
}

LONG IndexOf(std::wstring_view name, ILanguageExtender& extender, HRESULT (ILanguageExtender::*find)(BSTR, LONG*))
{
    LONG index = -1;
    // Compared with S_OK itself, because S_FALSE is a success code and would pass a usual check.
    if ((extender.*find)(Bstr(name).Get(), &index) != S_OK)
        throw EOleSysError(DISP_E_UNKNOWNNAME, L"No member " + std::wstring(name));
    return index;
}

} // namespace

AddinHost::AddinHost(const ComPtr<IUnknown>& object)
    : FLifecycle(object.As<IInitDone>()), FExtender(object.As<ILanguageExtender>())
{
    OleCheck(FLifecycle->Init(nullptr));
    std::vector<Variant> info(1);
    WithArray(info, [&](SAFEARRAY** array) { return FLifecycle->GetInfo(array); });
    FInfo = info.front();
}

LONG AddinHost::PropIndex(std::wstring_view name) const
{
    return IndexOf(name, *FExtender, &ILanguageExtender::FindProp);
}

LONG AddinHost::MethodIndex(std::wstring_view name) const
{
    return IndexOf(name, *FExtender, &ILanguageExtender::FindMethod);
}

Variant AddinHost::Get(std::wstring_view name) const
{
    Variant value;
    OleCheck(FExtender->GetPropVal(PropIndex(name), &value));
    return value;
}

void AddinHost::Set(std::wstring_view name, Variant value) const
{
    OleCheck(FExtender->SetPropVal(PropIndex(name), &value));
}

AddinHost::Outcome AddinHost::Call(std::wstring_view name, std::vector<Variant> arguments) const
{
    const LONG index = MethodIndex(name);
    LONG count = 0;
    BOOL hasResult = FALSE;
    OleCheck(FExtender->GetNParams(index, &count));
    OleCheck(FExtender->HasRetVal(index, &hasResult));
    // Pads a short list with empty values but does not cut a long one, so a call with too many
    // arguments reaches the add-in as given.
    arguments.resize(std::max<std::size_t>(count, arguments.size()));

    Variant result;
    WithArray(arguments, [&](SAFEARRAY** array) {
        return hasResult ? FExtender->CallAsFunc(index, &result, array) : FExtender->CallAsProc(index, array);
    });
    return {result, arguments};
}

} // namespace tovex::test
