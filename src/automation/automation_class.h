// What a type library says about one class, read once and shared by all objects of that class.
#pragma once

#include "platform/com.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tovex
{

struct AddinMember
{
    MEMBERID MemId;
    std::wstring EngName;
    std::wstring RusName;
};

struct TAddinProp : AddinMember
{
    VARTYPE Type;
    bool IsWritable;
};

struct TAddinParam
{
    std::wstring Name;
    VARTYPE Type; // for a pointer, the type that it points to
    USHORT Flags;
};

struct TAddinFunc : AddinMember
{
    VARTYPE ResultType; // VT_VOID when there is no result
    std::vector<TAddinParam> Params;
};

// Finds a number by a name, whatever its letter case and trailing blanks. A name added twice keeps its first number.
class NameIndex
{
public:
    void Add(std::wstring_view name, LONG number);
    std::optional<LONG> Find(std::wstring_view name) const;

private:
    std::unordered_map<std::wstring, LONG> FNumbers;
};

// A class as it is registered.
struct ClassNames
{
    std::wstring Name;
    std::wstring Description;
    std::wstring ProgId;
};

// Does not change once it is made, so any thread may use it.
struct AutomationClass : ClassNames
{
    AutomationClass(ITypeLib& library, const CLSID& classId);

    // A class of the type library that this module carries.
    static const AutomationClass& Of(const CLSID& classId);

    CLSID ClassId;
    ComPtr<ITypeInfo> ClassInfo;
    ComPtr<ITypeInfo> DispatchInfo;
    std::vector<IID> Interfaces; // the default interface, then all that it extends

    // In the order of the type information, so the functions of IUnknown and IDispatch are the first seven methods.
    std::vector<TAddinProp> Props;
    std::vector<TAddinFunc> Methods;

    NameIndex DispatchIds;   // by English name
    NameIndex PropIndexes;   // by English or Russian name
    NameIndex MethodIndexes; // likewise
};

// Loads the type library of a file without registering it.
ComPtr<ITypeLib> LoadTypeLibrary(const std::wstring& path);

ClassNames ReadClassNames(ITypeLib& library, const CLSID& classId);

} // namespace tovex
