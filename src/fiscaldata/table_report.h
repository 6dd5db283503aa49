// The cells that a cash register refused while its tables were being written.
#pragma once

#include <string>
#include <vector>

namespace tovex
{

struct TTableReportItem
{
    int TableNumber = 0;
    int RowNumber = 0;
    int FieldNumber = 0;
    std::wstring CurrentValue;
    std::wstring NewValue;
    std::wstring ErrorText;
};

struct TTableReport
{
    std::vector<TTableReportItem> Items;

    // As a text table with aligned columns.
    void SaveToFile(const std::wstring& fileName) const;
};

} // namespace tovex
