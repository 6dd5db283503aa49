/*
 * Finds a member of the main table by name with one linear search, which a flag limits to either
 * methods or properties.
 */
#include "typelib/catalogue.h"

#include "platform/text.h"

namespace tovex
{
namespace
{

const MemberInfo* Find(std::wstring_view name, bool method)
{
    for (const MemberInfo& member : MainMembers)
    {
        // Read and ReadWrite members both count as properties.
        if ((member.Access == MemberAccess::Method) == method &&
            (SameText(name, member.EngName) || SameText(name, member.RusName)))
            return &member;
    }
    return nullptr;
}

} // namespace

const MemberInfo* FindMethod(std::wstring_view name)
{
    return Find(name, true);
}

const MemberInfo* FindProperty(std::wstring_view name)
{
    return Find(name, false);
}

} // namespace tovex
