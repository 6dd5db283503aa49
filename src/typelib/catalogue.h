// The members of the main driver object, as the member table lists them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tovex
{

enum class MemberAccess : std::uint8_t
{
    Method,
    Read,
    ReadWrite,
};

// What a call leaves in the log. As a rule that is a line with the member's name and another with its value.
enum class LogRule : std::uint8_t
{
    Plain,
    ReadUnsigned,      // a value that is read shows as an unsigned number
    Secret,            // asterisks stand for the value
    SecretUnlessEmpty, // asterisks stand for a text that is not empty
    PaymentParameter,  // as SecretUnlessEmpty while TolMarParamName names the password
    NameOnly,
    Nothing,
};

struct MemberInfo
{
    std::int32_t MemId;
    const wchar_t* EngName;
    const wchar_t* RusName;
    const wchar_t* LogName;
    MemberAccess Access;
    std::uint16_t Type; // the VARTYPE of the value or result
    LogRule Log;
};

// In the order of the virtual table.
extern const std::span<const MemberInfo> MainMembers;

// By the English or the Russian name in any letter case. Where two share a name the earlier is found; null if none is.
const MemberInfo* FindMethod(std::wstring_view name);
const MemberInfo* FindProperty(std::wstring_view name);

} // namespace tovex
