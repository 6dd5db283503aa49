// What the members of the 1C COM classes share: out parameters, Booleans in their log lines, and the answer of a
// member whose device operation the logical devices do not have yet.
#pragma once

#include "foundation/driver_error.h"
#include "platform/com.h"
#include "platform/com_object.h"

#include <string_view>

namespace tovex
{

inline constexpr std::wstring_view PasswordMask1C = L"********";

// An out parameter carries nothing in, so its incoming value is neither read nor freed.
inline void Emptied(BSTR* text)
{
    Required(text) = nullptr;
}

inline void Give(BSTR* text, std::wstring_view value)
{
    Required(text) = Bstr(value).Detach();
}

inline VARIANT_BOOL ComBool(bool value)
{
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

inline std::wstring_view BoolText(bool value)
{
    return value ? L"True" : L"False";
}

// The receipt members wait for the logical device's receipt operations.
[[noreturn]] inline void NotBuilt()
{
    RaiseError(DriverCode::NotSupported);
}

} // namespace tovex
