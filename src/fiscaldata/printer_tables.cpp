#include "fiscaldata/printer_tables.h"

#include "foundation/translation.h"
#include "platform/format.h"
#include "platform/numbers.h"

#include <algorithm>

namespace tovex
{
namespace
{

void CheckIntValue(const TFieldRec& field, const std::wstring& text)
{
    const std::wstring invalid = GetRes(L"Неверное значение поля");
    const auto value = TryStrToInt64(text);
    if (!value)
    {
        throw Exception(
            Format(L"%s \"%s\"\r\n\"%s\" %s", invalid, field.Name, text, GetRes(L"не является целым числом")));
    }
    if (*value < field.MinValue || *value > field.MaxValue)
    {
        throw Exception(Format(L"%s \"%s\" (%d).\r\n%s %s..%s.", invalid, field.Name, *value,
                               GetRes(L"Допустимые значения"), field.MinValue, field.MaxValue));
    }
}

std::wstring GetFieldType(int type)
{
    switch (type)
    {
    case IntegerFieldType:
        return GetRes(L"число");
    case StringFieldType:
        return GetRes(L"строка");
    default:
        return {};
    }
}

} // namespace

void TField::SetFieldValue(const std::wstring& text)
{
    if (IsInteger() && text != Value)
        CheckIntValue(Data, text);
    Value = text;
}

std::wstring TField::MaxLen() const
{
    return Format(IsString() ? GetRes(L"Максимальная длина: %d") : GetRes(L"Размер, байт: %d"), Data.Size);
}

std::wstring TField::FieldTypeText() const
{
    return Format(GetRes(L"Тип: %s"), GetFieldType(Data.FieldType));
}

std::wstring TField::Range() const
{
    if (!IsInteger())
        return {};
    return Format(L"%s%d..%d", GetRes(L"Диапазон:"), Data.MinValue, Data.MaxValue);
}

TField* TPrinterTable::Find(int field, int row)
{
    const auto found = std::ranges::find_if(
        Fields, [&](const TField& cell) { return cell.Data.Number == field && cell.Data.Row == row; });
    return found == Fields.end() ? nullptr : &*found;
}

TPrinterTable* TPrinterTables::ItemByNumber(int number)
{
    const auto found = std::ranges::find(Items, number, [](const TPrinterTable& table) { return table.Data.Number; });
    return found == Items.end() ? nullptr : &*found;
}

int TPrinterTables::GetSelectedCount() const
{
    return static_cast<int>(std::ranges::count(Items, true, &TPrinterTable::Selected));
}

int TPrinterTables::GetSelectedFieldCount() const
{
    std::size_t count = 0;
    for (const TPrinterTable& table : Items)
        count += table.Selected ? table.Fields.size() : 0;
    return static_cast<int>(count);
}

void TPrinterTables::ClearValues()
{
    for (TPrinterTable& table : Items)
    {
        table.Fields.clear();
        table.Selected = false;
    }
}

void TPrinterTables::AddValue(TField field)
{
    if (TPrinterTable* table = ItemByNumber(field.Data.Table))
    {
        table->Fields.push_back(std::move(field));
        table->Selected = true;
    }
}

} // namespace tovex
