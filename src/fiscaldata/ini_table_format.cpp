#include "fiscaldata/table_formats.h"
#include "foundation/translation.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/ini_file.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace tovex
{
namespace
{

// A key is two numbers of so many digits with a point between them.
constexpr std::size_t KeyDigits = 4;

std::wstring Key(int first, int second)
{
    return Format(L"%.4d.%.4d", first, second);
}

void WriteValues(IniFile& ini, const TPrinterTable& table)
{
    const std::wstring section = IntToStr(table.Data.Number);
    for (const TField& cell : table.Fields)
    {
        // The quotes keep a text's outer blanks.
        const std::wstring value = cell.IsString() ? Format(L"\"%s\"", cell.Value) : cell.Value;
        ini.WriteString(section, Key(cell.Data.Row, cell.Data.Number), value);
    }
}

std::wstring Describe(const TField& cell)
{
    const TFieldRec& field = cell.Data;
    return cell.IsString() ? Format(L"\"%s\".1.%d", field.Name, field.Size)
                           : Format(L"\"%s\".0.%d.%d.%d", field.Name, field.Size, field.MinValue, field.MaxValue);
}

void WriteStructure(IniFile& ini, const TPrinterTable& table)
{
    const std::wstring section = GetRes(L"Структура");
    ini.WriteString(section, Format(L"%.4d", table.Data.Number), table.Data.Name);
    for (const TField& cell : table.Fields)
        ini.WriteString(section, Key(table.Data.Number, cell.Data.Number), Describe(cell));
}

std::wstring WithoutQuotePair(const std::wstring& value)
{
    const bool quoted =
        value.size() >= 2 && value.front() == value.back() && (value.front() == L'"' || value.front() == L'\'');
    return quoted ? value.substr(1, value.size() - 2) : value;
}

void ReadSection(TPrinterTables& tables, const IniFile& ini, const IniFile::Section& section)
{
    const auto table = TryStrToInt(section.Name);
    for (const IniFile::Entry& entry : section.Entries)
    {
        const auto row = TryStrToInt(SubText(entry.Key, 0, KeyDigits));
        const auto field = TryStrToInt(SubText(entry.Key, KeyDigits + 1, KeyDigits));
        if (!table || !row || !field)
            continue;
        // Read by its key, since the first of two equal keys holds.
        const std::wstring value = WithoutQuotePair(*ini.ReadString(section.Name, entry.Key));
        tables.AddValue({{.Table = *table, .Row = *row, .Number = *field}, value});
    }
}

} // namespace

std::wstring TIniPrinterTableFormat::Extension() const
{
    return L".txt";
}

std::wstring TIniPrinterTableFormat::FilterString() const
{
    return GetRes(L"Файлы таблиц (*.txt)|*.txt|");
}

void TIniPrinterTableFormat::SaveToFile(const std::wstring& fileName, const TPrinterTables& tables) const
{
    IniFile ini;
    for (const auto write : {WriteValues, WriteStructure})
    {
        for (const TPrinterTable& table : tables.Items)
        {
            if (table.Selected)
                write(ini, table);
        }
    }
    if (ini.Sections().empty())
        RemoveFile(fileName);
    else
        ini.Save(fileName);
}

void TIniPrinterTableFormat::LoadFromFile(const std::wstring& fileName, TPrinterTables& tables) const
{
    if (!FileExists(fileName))
        return;
    const IniFile ini = IniFile::Load(fileName);
    tables.ClearValues();
    for (const IniFile::Section& section : ini.Sections())
        ReadSection(tables, ini, section);
}

} // namespace tovex
