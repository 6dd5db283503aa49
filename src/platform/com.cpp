#include "platform/com.h"

#include <new>

namespace tovex
{

void OleCheck(HRESULT result)
{
    if (SUCCEEDED(result))
        return;
    ComPtr<IErrorInfo> info;
    Bstr description;
    if (GetErrorInfo(0, info.Put()) == S_OK && SUCCEEDED(info->GetDescription(description.Put())) &&
        !description.Text().empty())
        throw EOleSysError(result, description.Text());
    throw EOleSysError(result);
}

Bstr::Bstr(std::wstring_view text) : FText(SysAllocStringLen(text.data(), static_cast<UINT>(text.size())))
{
    if (!FText)
        throw std::bad_alloc();
}

Variant::Variant(bool value) : Variant()
{
    vt = VT_BOOL;
    boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

Variant::Variant(std::int32_t value) : Variant()
{
    vt = VT_I4;
    lVal = value;
}

Variant::Variant(double value) : Variant()
{
    vt = VT_R8;
    dblVal = value;
}

Variant::Variant(Currency value) : Variant()
{
    vt = VT_CY;
    cyVal.int64 = value.Units();
}

Variant::Variant(DateTime value) : Variant()
{
    vt = VT_DATE;
    date = value.Days();
}

Variant::Variant(std::wstring_view value) : Variant()
{
    bstrVal = Bstr(value).Detach();
    vt = VT_BSTR;
}

Variant::Variant(const VARIANT& value) : Variant()
{
    OleCheck(VariantCopyInd(this, const_cast<VARIANT*>(&value)));
}

VARIANT Variant::Detach() noexcept
{
    const VARIANT value = *this;
    vt = VT_EMPTY;
    return value;
}

VARIANT* Variant::Put()
{
    VariantClear(this);
    return this;
}

Variant Variant::ConvertedTo(VARTYPE type) const
{
    Variant converted;
    const HRESULT result = VariantChangeType(&converted, const_cast<Variant*>(this), VARIANT_ALPHABOOL, type);
    if (FAILED(result))
        throw EOleSysError(result);
    return converted;
}

ComApartment::~ComApartment()
{
    if (FEntered)
        CoUninitialize();
}

std::wstring GuidToString(const GUID& guid)
{
    wchar_t text[40];
    StringFromGUID2(guid, text, std::size(text));
    return text;
}

GUID NewGuid()
{
    GUID guid;
    OleCheck(CoCreateGuid(&guid));
    return guid;
}

} // namespace tovex
