#include "automation/automation_class.h"

#include "platform/code_page.h"
#include "platform/exception.h"
#include "platform/module.h"
#include "platform/scope.h"
#include "platform/text.h"

#include <algorithm>
#include <list>
#include <mutex>

namespace tovex
{
namespace
{

// 1C loads only classes whose program identifier begins so.
constexpr std::wstring_view ProgIdPrefix = L"Addin.";

// Asks the dispatch half of a dual interface for its other half.
constexpr UINT VirtualTableHalf = -1;

// Only the plain numbers of the copy may be used.
TYPEATTR AttributesOf(ITypeInfo& type)
{
    TYPEATTR* attributes = nullptr;
    OleCheck(type.GetTypeAttr(&attributes));
    const TYPEATTR copy = *attributes;
    type.ReleaseTypeAttr(attributes);
    return copy;
}

ComPtr<ITypeInfo> ImplementedType(ITypeInfo& type, UINT index)
{
    HREFTYPE reference = 0;
    OleCheck(type.GetRefTypeOfImplType(index, &reference));
    ComPtr<ITypeInfo> implemented;
    OleCheck(type.GetRefTypeInfo(reference, implemented.Put()));
    return implemented;
}

ComPtr<ITypeInfo> TypeOfClass(ITypeLib& library, const CLSID& classId)
{
    ComPtr<ITypeInfo> type;
    OleCheck(library.GetTypeInfoOfGuid(classId, type.Put()));
    return type;
}

ComPtr<ITypeInfo> DefaultInterface(ITypeInfo& coclass)
{
    for (UINT index = 0; index < AttributesOf(coclass).cImplTypes; ++index)
    {
        INT flags = 0;
        OleCheck(coclass.GetImplTypeFlags(index, &flags));
        if (flags == IMPLTYPEFLAG_FDEFAULT)
            return ImplementedType(coclass, index);
    }
    throw EOleSysError(TYPE_E_ELEMENTNOTFOUND);
}

std::vector<IID> InterfaceChain(ComPtr<ITypeInfo> type)
{
    std::vector<IID> chain;
    for (TYPEATTR attributes = AttributesOf(*type); attributes.guid != IID_IDispatch; attributes = AttributesOf(*type))
    {
        chain.push_back(attributes.guid);
        if (attributes.typekind == TKIND_DISPATCH)
            type = ImplementedType(*type, VirtualTableHalf);
        type = ImplementedType(*type, 0);
    }
    chain.insert(chain.end(), {IID_IDispatch, IID_IUnknown});
    return chain;
}

// Help strings are stored as UTF-8, and the system widens them as if they were in its ANSI code page.
std::wstring HelpText(const Bstr& help)
{
    return Decode(ToAnsi(help.Text()), Encoding::Utf8);
}

std::vector<TAddinParam> ReadParams(ITypeInfo& type, const FUNCDESC& function)
{
    std::vector<TAddinParam> params;
    if (function.cParams == 0)
        return params;

    // The method's own name comes first.
    std::vector<Bstr> names(function.cParams + 1);
    UINT count = 0;
    OleCheck(type.GetNames(function.memid, reinterpret_cast<BSTR*>(names.data()), names.size(), &count));
    for (int index = 0; index < function.cParams; ++index)
    {
        const ELEMDESC& param = function.lprgelemdescParam[index];
        const TYPEDESC& value = param.tdesc.vt == VT_PTR ? *param.tdesc.lptdesc : param.tdesc;
        params.push_back({names[index + 1].Text(), value.vt, param.paramdesc.wParamFlags});
    }
    return params;
}

void AddFunction(AutomationClass& target, const FUNCDESC& function)
{
    if (function.invkind != INVOKE_FUNC && function.invkind != INVOKE_PROPERTYGET)
    {
        const auto prop =
            std::ranges::find(target.Props.rbegin(), target.Props.rend(), function.memid, &AddinMember::MemId);
        if (prop != target.Props.rend())
            prop->IsWritable = true;
        return;
    }

    Bstr name, help;
    if (FAILED(target.DispatchInfo->GetDocumentation(function.memid, name.Put(), help.Put(), nullptr, nullptr)))
        return;
    const AddinMember member{function.memid, name.Text(), HelpText(help)};
    const VARTYPE resultType = function.elemdescFunc.tdesc.vt;
    target.DispatchIds.Add(member.EngName, member.MemId);
    if (function.invkind == INVOKE_FUNC)
        target.Methods.push_back({member, resultType, ReadParams(*target.DispatchInfo, function)});
    else
        target.Props.push_back({member, resultType, false});
}

NameIndex IndexByBothNames(const auto& members)
{
    NameIndex index;
    for (LONG position = 0; const AddinMember& member : members)
    {
        index.Add(member.EngName, position);
        index.Add(member.RusName, position++);
    }
    return index;
}

std::wstring KeyOf(std::wstring_view name)
{
    return UpperCase(name.substr(0, name.find_last_not_of(L' ') + 1));
}

} // namespace

void NameIndex::Add(std::wstring_view name, LONG number)
{
    if (!name.empty())
        FNumbers.try_emplace(KeyOf(name), number);
}

std::optional<LONG> NameIndex::Find(std::wstring_view name) const
{
    const auto found = FNumbers.find(KeyOf(name));
    return found == FNumbers.end() ? std::nullopt : std::optional(found->second);
}

AutomationClass::AutomationClass(ITypeLib& library, const CLSID& classId)
    : ClassNames(ReadClassNames(library, classId)), ClassId(classId), ClassInfo(TypeOfClass(library, classId)),
      DispatchInfo(DefaultInterface(*ClassInfo)), Interfaces(InterfaceChain(DispatchInfo))
{
    const UINT count = AttributesOf(*DispatchInfo).cFuncs;
    for (UINT index = 0; index < count; ++index)
    {
        FUNCDESC* function = nullptr;
        OleCheck(DispatchInfo->GetFuncDesc(index, &function));
        const ScopeExit release([&] { DispatchInfo->ReleaseFuncDesc(function); });
        AddFunction(*this, *function);
    }
    PropIndexes = IndexByBothNames(Props);
    MethodIndexes = IndexByBothNames(Methods);
}

const AutomationClass& AutomationClass::Of(const CLSID& classId)
{
    struct Loaded
    {
        ComPtr<ITypeLib> Library = LoadTypeLibrary(GetDllFileName());
        std::mutex Lock;
        std::list<AutomationClass> Classes;
    };
    // Never freed: when the process ends, OLE Automation may be gone before this module.
    static Loaded& loaded = *new Loaded;

    const std::scoped_lock lock(loaded.Lock);
    const auto found = std::ranges::find(loaded.Classes, classId, &AutomationClass::ClassId);
    return found != loaded.Classes.end() ? *found : loaded.Classes.emplace_back(*loaded.Library, classId);
}

ComPtr<ITypeLib> LoadTypeLibrary(const std::wstring& path)
{
    ComPtr<ITypeLib> library;
    OleCheck(LoadTypeLibEx(path.c_str(), REGKIND_NONE, library.Put()));
    return library;
}

ClassNames ReadClassNames(ITypeLib& library, const CLSID& classId)
{
    Bstr name, help;
    OleCheck(TypeOfClass(library, classId)->GetDocumentation(MEMBERID_NIL, name.Put(), help.Put(), nullptr, nullptr));
    return {name.Text(), HelpText(help), std::wstring(ProgIdPrefix) + name.Text()};
}

} // namespace tovex
