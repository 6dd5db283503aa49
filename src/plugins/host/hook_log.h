// How a plug-in names a command in the lines that bracket its work, such as "AfterCommand.begin ff45": in lower-case
// hexadecimal with at least two digits, as support staff know them from the log.
#pragma once

#include "foundation/commands.h"
#include "platform/format.h"
#include "platform/text.h"

#include <string>

namespace tovex
{

inline std::wstring HookCodeText(Cmd code)
{
    return LowerCase(Format(L"%.2x", code));
}

} // namespace tovex
