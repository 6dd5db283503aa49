// A host that uses an object as 1C does: through the two add-in interfaces only, by English or Russian names.
#pragma once

#include "automation/addin_interfaces.h"

#include <vector>

namespace tovex::test
{

// An unknown name or a failed call raises EOleSysError.
class AddinHost
{
public:
    struct Outcome
    {
        Variant Result;
        std::vector<Variant> Arguments; // all of them, as the method left them
    };

    explicit AddinHost(const ComPtr<IUnknown>& object);
    explicit AddinHost(const CLSID& classId) : AddinHost(CreateComObject<IUnknown>(classId)) {}
    ~AddinHost() { FLifecycle->Done(); }

    ILanguageExtender& Extender() const { return *FExtender; }
    const Variant& Info() const { return FInfo; }

    LONG PropIndex(std::wstring_view name) const;
    LONG MethodIndex(std::wstring_view name) const;

    Variant Get(std::wstring_view name) const;
    void Set(std::wstring_view name, Variant value) const;
    // Arguments that are not given go as empty ones, which is how 1C passes a fresh variable for an out parameter.
    Outcome Call(std::wstring_view name, std::vector<Variant> arguments = {}) const;

private:
    ComPtr<IInitDone> FLifecycle;
    ComPtr<ILanguageExtender> FExtender;
    Variant FInfo;
};

} // namespace tovex::test
