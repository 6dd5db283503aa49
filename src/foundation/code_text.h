// Tables that give a text for a code.
#pragma once

#include "foundation/translation.h"

#include <span>

namespace tovex
{

struct CodeText
{
    int Code;
    std::wstring_view Text;
};

// The text as the table has it, not yet translated.
constexpr std::wstring_view FindText(std::span<const CodeText> table, int code, std::wstring_view fallback = {})
{
    for (const CodeText& row : table)
    {
        if (row.Code == code)
            return row.Text;
    }
    return fallback;
}

} // namespace tovex
