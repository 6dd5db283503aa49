// What the members of the 1C COM classes share: out parameters and Booleans, in the call and in its log lines.
#pragma once

#include "automation/member_log.h"
#include "platform/com.h"
#include "platform/com_object.h"
#include "platform/numbers.h"

#include <string_view>

namespace tovex
{

// Where 1C's users can download the driver.
inline constexpr std::wstring_view DriverDownloadURL = L"https://tovex.invalid/download";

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

} // namespace tovex
