// The XML documents in which 1C asks for a batch of marking codes to be checked, and gets its answer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovex
{

struct TControlMark
{
    std::wstring GUID;
    std::wstring MarkingCode; // with real group separators in place of the escaped ones
    int State = 0;
};

struct TControlMarks
{
    std::vector<TControlMark> Items;

    void Load(std::wstring_view xml);
};

struct TCheckResult
{
    std::wstring Guid;
    bool SaleEnable = false;
    int State = 0;
    bool Error = false;
    std::wstring TextError;
};

struct TCheckResults
{
    std::vector<TCheckResult> Items;

    std::wstring GetXML() const;
};

} // namespace tovex
