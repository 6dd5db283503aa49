#include "automation/addin_arguments.h"

#include "automation/secret_text.h"
#include "platform/exception.h"
#include "platform/format.h"
#include "platform/late_bound.h"
#include "platform/text.h"

#include <algorithm>

namespace tovex
{
namespace
{

struct TypeName
{
    VARTYPE Type;
    const wchar_t* Name;
};

// clang-format off
#define NAMED(type) TypeName{type, L"" #type}
constexpr TypeName TypeNames[] = {
    NAMED(VT_EMPTY), NAMED(VT_NULL), NAMED(VT_I2), NAMED(VT_I4), NAMED(VT_R4), NAMED(VT_R8), NAMED(VT_CY),
    NAMED(VT_DATE), NAMED(VT_BSTR), NAMED(VT_DISPATCH), NAMED(VT_ERROR), NAMED(VT_BOOL), NAMED(VT_VARIANT),
    NAMED(VT_UNKNOWN), NAMED(VT_DECIMAL), NAMED(VT_I1), NAMED(VT_UI1), NAMED(VT_UI2), NAMED(VT_UI4), NAMED(VT_I8),
    NAMED(VT_UI8), NAMED(VT_INT), NAMED(VT_UINT), NAMED(VT_VOID), NAMED(VT_HRESULT), NAMED(VT_PTR),
    NAMED(VT_SAFEARRAY), NAMED(VT_CARRAY), NAMED(VT_USERDEFINED), NAMED(VT_LPSTR), NAMED(VT_LPWSTR),
    NAMED(VT_FILETIME), NAMED(VT_BLOB), NAMED(VT_STREAM), NAMED(VT_STORAGE), NAMED(VT_STREAMED_OBJECT),
    NAMED(VT_STORED_OBJECT), NAMED(VT_BLOB_OBJECT), NAMED(VT_CF), NAMED(VT_CLSID),
};
constexpr TypeName ModifierNames[] = {NAMED(VT_VECTOR), NAMED(VT_ARRAY), NAMED(VT_BYREF), NAMED(VT_RESERVED)};
#undef NAMED
// clang-format on

constexpr VARTYPE TypeBits = 0x00FF;
constexpr VARTYPE ModifierBits = 0xF000;

const wchar_t* NameOf(std::span<const TypeName> names, VARTYPE type)
{
    const auto found = std::ranges::find(names, type, &TypeName::Type);
    return found == names.end() ? nullptr : found->Name;
}

VARIANT ReferenceToVariant(VARIANT& value)
{
    VARIANT reference{};
    reference.vt = VT_BYREF | VT_VARIANT;
    reference.pvarVal = &value;
    return reference;
}

VARIANT Bind(const TAddinParam& param, VARIANT& element)
{
    if (element.vt & VT_BYREF)
        return element;
    if (!(param.Flags & PARAMFLAG_FOUT) || param.Type == VT_VARIANT)
        return ReferenceToVariant(element);

    // A method overwrites a parameter that is only for output without freeing what was there.
    if (param.Type == VT_BSTR && element.vt == VT_BSTR && !(param.Flags & PARAMFLAG_FIN))
        VariantClear(&element);
    if (element.vt == VT_EMPTY)
    {
        element = {};
        element.vt = param.Type == VT_USERDEFINED ? VARTYPE{VT_I4} : param.Type;
    }
    return ReferenceTo(element);
}

} // namespace

ArgumentArray::ArgumentArray(SAFEARRAY* array) : FArray(array)
{
    if (!FArray)
        return;
    if (FArray->cDims != 1 || FArray->cbElements != sizeof(VARIANT))
        throw EOleSysError(E_INVALIDARG);
    OleCheck(SafeArrayLock(FArray));
}

ArgumentArray::~ArgumentArray()
{
    if (FArray)
        SafeArrayUnlock(FArray);
}

std::span<VARIANT> ArgumentArray::Elements() const
{
    if (!FArray || !FArray->pvData)
        return {};
    return {static_cast<VARIANT*>(FArray->pvData), FArray->rgsabound[0].cElements};
}

std::vector<VARIANT> BindArguments(std::span<const TAddinParam> params, std::span<VARIANT> elements)
{
    std::vector<VARIANT> slots;
    for (std::size_t index = elements.size(); index-- > 0;)
        slots.push_back(Bind(params[index], elements[index]));
    return slots;
}

std::wstring DescribeArguments(std::span<const TAddinParam> params, std::span<const VARIANT> elements)
{
    std::vector<std::wstring> described;
    bool secretAnnounced = false;
    for (std::size_t index = 0; index < elements.size(); ++index)
    {
        // A secret comes in a parameter named for it, in a document of settings, or after the name of its setting.
        const std::wstring text = TextOf(elements[index]);
        const bool isSettingName = SameText(params[index].Name, L"Name");
        const bool secret =
            secretAnnounced || MentionsSecret(params[index].Name) || (!isSettingName && MentionsSecret(text));
        secretAnnounced = isSettingName && MentionsSecret(text);
        described.push_back(Format(L" %s:%s", vtToStr(elements[index].vt), secret ? ValueMask : text));
    }
    const std::wstring count = Format(L"CallAsFunc params (%d)", elements.size());
    return described.empty() ? count : count + L":" + Join(described, L",");
}

std::wstring TextOf(const VARIANT& value)
{
    Variant text;
    const bool readable = !(value.vt & VT_BYREF) || value.byref;
    if (!readable || FAILED(VariantChangeType(&text, const_cast<VARIANT*>(&value), VARIANT_ALPHABOOL, VT_BSTR)))
        return {};
    return text.AsText();
}

std::wstring vtToStr(VARTYPE type)
{
    const wchar_t* name = NameOf(TypeNames, type & TypeBits);
    const std::wstring plain = name ? name : Format(L"Unknown type: 0x%.4x", type);
    const wchar_t* modifier = NameOf(ModifierNames, type & ModifierBits);
    return modifier ? Format(L"%s+%s", modifier, plain) : plain;
}

} // namespace tovex
