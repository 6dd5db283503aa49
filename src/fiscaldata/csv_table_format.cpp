/*
 * Saves printer tables as comma-separated text and reads them back, one field of a table to a
 * line. Saving writes the header lines and then the selected tables, each under two comment lines.
 * Loading sorts each trimmed line into header, comment or cell; a cell is split into columns,
 * unquoted and converted before it joins the tables. A line that cannot be converted is logged and
 * skipped, and the rest still load. Writer and reader share the order of the nine columns, so a
 * change to one needs the same change in the other.
 */
#include "fiscaldata/table_formats.h"
#include "foundation/log_file.h"
#include "foundation/translation.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/text.h"

#include <optional>

namespace tovex
{
namespace
{

constexpr std::wstring_view HeaderMark = L"///";
constexpr std::wstring_view CommentMark = L"//";
constexpr std::size_t ColumnCount = 9;
// Columns 0 to 6 hold numbers, so the name is the eighth column and the value the ninth and last.
constexpr std::size_t NameColumn = 7;
constexpr std::size_t ValueColumn = 8;

using Columns = std::vector<std::wstring_view>;

void AddTableLines(std::vector<std::wstring>& lines, const TPrinterTable& table)
{
    lines.push_back(Format(L"// %s %d, %s", GetRes(L"Таблица"), table.Data.Number, table.Data.Name));
    lines.push_back(
        L"// " +
        GetRes(L"Номер таблицы,Ряд,Поле,Размер поля,Тип поля,Мин. значение, Макс.значение, Название,Значение"));
    for (const auto& [field, value] : table.Fields)
    {
        // The name is trimmed but the value is not, because spaces in a value may be part of it.
        lines.push_back(Format(L"%d,%d,%d,%d,%d,%d,%d,'%s','%s'", field.Table, field.Row, field.Number, field.Size,
                               field.FieldType, field.MinValue, field.MaxValue, Trim(field.Name), value));
    }
}

bool IsQuote(wchar_t character)
{
    return character == L'"' || character == L'\'';
}

// Nothing is escaped in a name or a value, so their quotes cannot be counted. In the form 'name','value' that the
// driver writes, the value runs from the first ',' to the last apostrophe.
bool TakeNameAndValue(Columns& columns, std::wstring_view rest)
{
    constexpr std::wstring_view joint = L"','";
    // The search starts after the opening apostrophe. From 0, a name that is just a comma, as in
    // ',','5', would have its own opening quote taken for the joint.
    const std::size_t nameEnd = rest.find(joint, 1);
    const std::size_t valueEnd = rest.rfind(L'\'');
    // The npos test has to come before the sum, which would wrap round. The last test wants an
    // apostrophe beyond the joint: in 'Name','5' the joint is at 5 and the last apostrophe at 9,
    // which passes, while in 'Name','5 it is at 7, below 8, and fails.
    if (!rest.starts_with(L'\'') || nameEnd == rest.npos || valueEnd < nameEnd + joint.size())
        return false;
    columns.push_back(rest.substr(0, nameEnd + 1));
    columns.push_back(rest.substr(0, valueEnd + 1).substr(nameEnd + joint.size() - 1));
    return true;
}

// The first comma outside quotes. Either kind of quote opens them, and either kind closes them.
std::size_t ColumnEnd(std::wstring_view rest)
{
    bool quoted = false;
    for (std::size_t i = 0; i < rest.size(); ++i)
    {
        if (rest[i] == L',' && !quoted)
            return i;
        // Flips the state at each quote, so in "a,b",c the comma at 2 is passed over and the one
        // at 5 is returned.
        quoted ^= IsQuote(rest[i]);
    }
    return rest.npos;
}

// The columns keep their quotes.
Columns SplitColumns(std::wstring_view rest)
{
    Columns columns;
    // Only with exactly seven columns taken is the rest tried as a name and a value. If that
    // fails, as it does for double quotes, splitting goes on at commas. The columns are views into
    // the line, which has to outlive them.
    while (columns.size() != NameColumn || !TakeNameAndValue(columns, rest))
    {
        const std::size_t end = ColumnEnd(rest);
        columns.push_back(rest.substr(0, end));
        if (end == rest.npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return columns;
}

bool IsQuoted(std::wstring_view column)
{
    // Without the length test a lone quote would count as both its opening and its closing one.
    return column.size() >= 2 && IsQuote(column.front()) && IsQuote(column.back());
}

std::wstring Unquoted(std::wstring_view column)
{
    return std::wstring(IsQuoted(column) ? column.substr(1, column.size() - 2) : column);
}

// What is left of a value when the file ends in the middle of it must not reach a device.
bool IsCutShort(std::wstring_view column)
{
    // So '5 is cut short, while a bare 5 is accepted as it is.
    return column.starts_with(L'\'') && !IsQuoted(column);
}

std::optional<TField> ParseCell(std::wstring_view line)
{
    const Columns columns = SplitColumns(line);
    // The count is tested first, since a short line has no value column to look at. An empty line
    // ends here too, with one empty column.
    if (columns.size() < ColumnCount || IsCutShort(columns[ValueColumn]))
        return std::nullopt;

    const auto table = TryStrToInt(Unquoted(columns[0]));
    const auto row = TryStrToInt(Unquoted(columns[1]));
    const auto number = TryStrToInt(Unquoted(columns[2]));
    const auto size = TryStrToInt(Unquoted(columns[3]));
    const auto type = TryStrToInt(Unquoted(columns[4]));
    // The limits are read as 64-bit, so a maximum such as 4294967295, which does not fit an int,
    // is accepted.
    const auto minimum = TryStrToInt64(Unquoted(columns[5]));
    const auto maximum = TryStrToInt64(Unquoted(columns[6]));
    if (!table || !row || !number || !size || !type || !minimum || !maximum)
        return std::nullopt;
    return TField{{*table, *row, *number, Unquoted(columns[NameColumn]), *size, *type, *minimum, *maximum},
                  Unquoted(columns[ValueColumn])};
}

// The header mark has to be tested first: it begins with the comment mark, so in the other order
// each header line would be dropped as a comment.
void ReadLine(TPrinterTables& tables, const std::wstring& line)
{
    if (line.starts_with(HeaderMark))
        tables.Header.push_back(SubText(line, HeaderMark.size() + 1));
    else if (line.starts_with(CommentMark))
        return;
    else if (auto cell = ParseCell(line))
        tables.AddValue(std::move(*cell));
    else
        GlobalLogger().Debug(L"error reading field from csv: %s", line);
}

} // namespace

std::wstring TCsvPrinterTableFormat::Extension() const
{
    return L".csv";
}

std::wstring TCsvPrinterTableFormat::FilterString() const
{
    return GetRes(L"Файлы таблиц (*.csv)|*.csv|");
}

void TCsvPrinterTableFormat::SaveToFile(const std::wstring& fileName, const TPrinterTables& tables) const
{
    std::vector<std::wstring> lines;
    for (const std::wstring& header : tables.Header)
        lines.push_back(Format(L"%s %s", HeaderMark, header));
    for (const TPrinterTable& table : tables.Items)
    {
        if (table.Selected)
            AddTableLines(lines, table);
    }
    CreateFolders(ExtractFilePath(fileName));
    WriteTextFile(fileName, JoinLines(lines));
}

void TCsvPrinterTableFormat::LoadFromFile(const std::wstring& fileName, TPrinterTables& tables) const
{
    if (!FileExists(fileName))
        return;
    // The text is read before anything is cleared, so an exception while reading leaves the tables
    // as they were.
    const std::wstring text = ReadTextFile(fileName);
    tables.ClearValues();
    tables.Header.clear();
    for (const std::wstring& line : SplitLines(text))
        ReadLine(tables, Trim(line));
}

} // namespace tovex
