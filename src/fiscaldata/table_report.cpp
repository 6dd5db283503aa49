#include "fiscaldata/table_report.h"

#include "foundation/translation.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text.h"

#include <algorithm>
#include <array>

namespace tovex
{
namespace
{

constexpr std::size_t ColumnCount = 6;
constexpr std::size_t FirstTextColumn = 3;

using Row = std::array<std::wstring, ColumnCount>;
using Widths = std::array<std::size_t, ColumnCount>;

// Only texts widen their column; a long number widens just its own cell.
Widths ColumnWidths(const Row& headings, const std::vector<Row>& rows)
{
    Widths widths{};
    std::ranges::transform(headings, widths.begin(), &std::wstring::size);
    for (const Row& row : rows)
    {
        for (std::size_t column = FirstTextColumn; column < ColumnCount; ++column)
            widths[column] = std::max(widths[column], row[column].size());
    }
    return widths;
}

std::wstring RowLine(const Row& row, const Widths& widths)
{
    std::wstring line = L"|";
    for (std::size_t column = 0; column < ColumnCount; ++column)
        line += PadRight(row[column], widths[column]) + L'|';
    return line;
}

} // namespace

void TTableReport::SaveToFile(const std::wstring& fileName) const
{
    const Row headings = {GetRes(L"Таблица "),        GetRes(L"Ряд "),   GetRes(L"Поле "), GetRes(L"Текущее значение "),
                          GetRes(L"Новое значение "), GetRes(L"Ошибка ")};
    std::vector<Row> rows;
    for (const TTableReportItem& item : Items)
    {
        rows.push_back({IntToStr(item.TableNumber), IntToStr(item.RowNumber), IntToStr(item.FieldNumber),
                        item.CurrentValue, item.NewValue, item.ErrorText});
    }

    const Widths widths = ColumnWidths(headings, rows);
    const std::wstring heading = RowLine(headings, widths);
    const std::wstring separator(heading.size(), L'-');

    std::vector<std::wstring> lines = {separator, heading, separator};
    for (const Row& row : rows)
        lines.push_back(RowLine(row, widths));
    lines.push_back(separator);
    WriteTextFile(fileName, JoinLines(lines));
}

} // namespace tovex
