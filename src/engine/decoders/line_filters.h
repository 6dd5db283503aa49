// The lines of the print buffer and of the report buffer as text, in the form that PrintBufferFormat chooses.
#pragma once

#include "platform/bytes.h"

#include <string>

namespace tovex
{

// Format 1 turns control bytes into what they stand for, format 2 into their codes; any other changes nothing.
std::wstring FilterString(ByteView line, int format);

// Format 1 is a hexadecimal dump, format 2 the printed text alone; any other changes nothing.
std::wstring FilterReportString(ByteView line, int format);

} // namespace tovex
