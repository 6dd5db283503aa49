/*
 * Saves the device's settings tables to a CSV file and writes them back from one. Both directions
 * first scan the device for its tables, then work field by field through the address members of
 * the driver's state, which each table command reads and may overwrite. Export stops at the first
 * failure and writes the file only when all is read; import writes only values that differ and
 * goes on past a field that the device refuses.
 */
#include "engine/operations/table_files.h"

#include "engine/operations/tables.h"
#include "engine/property_views.h"
#include "fiscaldata/table_formats.h"
#include "foundation/translation.h"
#include "platform/files.h"
#include "platform/text.h"

namespace tovex
{
namespace
{

// Bounds the scan for a device that never reports an undefined table.
constexpr int LastTableNumber = 255;

// "ТИП И РЕЖИМ КАССЫ" as "Тип и режим кассы".
std::wstring NameCase(std::wstring_view name)
{
    std::wstring text = LowerCase(name);
    // An empty name has no first character to take.
    if (!text.empty())
        text.front() = UpperCase(text.substr(0, 1)).front();
    return text;
}

void Address(TFiscalPrinter& printer, int table, int row, int field)
{
    printer.TableNumber = table;
    printer.RowNumber = row;
    printer.FieldNumber = field;
}

// The tables that the device defines, without their fields. A device ends its list with error 93.
int ScanTables(TFiscalPrinter& printer, TPrinterTables& tables)
{
    for (int number = 1; number <= LastTableNumber; ++number)
    {
        printer.TableNumber = number;
        // Reads TableNumber and leaves its answer in the same state: after it RowNumber and
        // FieldNumber hold the counts of rows and fields, not a position.
        const int result = printer.Run(GetTableStruct);
        if (result == DeviceCode::TableNotDefined)
            break;
        if (result != DriverCode::Success)
            return result;
        tables.Items.push_back({.Data = {.Name = NameCase(printer.TableName),
                                         .Number = number,
                                         .RowCount = printer.RowNumber,
                                         .FieldCount = printer.FieldNumber}});
    }
    // The scan normally ends on an error, which must not remain as the result of the whole
    // operation. The callers take any value but zero for a failure.
    return printer.ClearResult();
}

// Describes the field that ReadTable has just read, so it must run before another command changes
// the state. The casts turn a bound held as -1 into 4294967295.
TFieldRec DescribeField(const TFiscalPrinter& printer)
{
    return {.Table = printer.TableNumber,
            .Row = printer.RowNumber,
            .Number = printer.FieldNumber,
            .Name = NameCase(printer.FieldName),
            .Size = printer.FieldSize,
            .FieldType = printer.FieldType ? StringFieldType : IntegerFieldType,
            // A text field has no range: what the state holds is that of the number field read before it. The
            // device sends a range unsigned.
            .MinValue = printer.FieldType ? 0 : static_cast<std::uint32_t>(printer.MINValueOfField),
            .MaxValue = printer.FieldType ? 0 : static_cast<std::uint32_t>(printer.MAXValueOfField)};
}

} // namespace

int ExportTables(TFiscalPrinter& printer)
{
    return printer.Run(DoExportTables);
}

int ImportTables(TFiscalPrinter& printer)
{
    return printer.Run(DoImportTables);
}

int DoExportTables(TFiscalPrinter& printer)
{
    printer.ClearResult();
    TPrinterTables tables;
    if (const int result = ScanTables(printer, tables))
        return result;

    // Rows run inside fields: a table of 2 fields and 3 rows gives field 1 for rows 1 to 3, then
    // field 2 for the same rows.
    for (TPrinterTable& table : tables.Items)
        for (int field = 1; field <= table.Data.FieldCount; ++field)
            for (int row = 1; row <= table.Data.RowCount; ++row)
            {
                Address(printer, table.Data.Number, row, field);
                printer.Logger().Debug(L"ReadTable %d %d %d", table.Data.Number, row, field);
                if (const int result = printer.Run(ReadTable))
                    return result;
                table.Fields.push_back({.Data = DescribeField(printer), .Value = printer.ValueOfFieldString});
            }

    // Reached only after every read has succeeded, so a failed export leaves an existing file as
    // it was.
    TCsvPrinterTableFormat().SaveToFile(printer.FileName, tables);
    return DriverCode::Success;
}

int DoImportTables(TFiscalPrinter& printer)
{
    printer.ClearResult();
    TPrinterTables tables;
    if (const int result = ScanTables(printer, tables))
        return result;

    printer.Logger().Debug(L"Import tables from %s", printer.FileName);
    // The format takes a missing file for an empty one, which would pass for settings restored.
    if (!FileExists(printer.FileName))
        return printer.SetResult(DriverCode::FileNotFound);
    TCsvPrinterTableFormat().LoadFromFile(printer.FileName, tables);
    printer.Logger().Debug(L"Tables count = %d", tables.Items.size());
    for (const TPrinterTable& table : tables.Items)
        if (table.Selected)
            if (const int result = WriteFields(printer, table); result < 0)
                return result;
    return DriverCode::Success;
}

// A negative result of a read ends the import, while a device's own error, a positive code such as
// 93, does not.
int WriteFields(TFiscalPrinter& printer, const TPrinterTable& table)
{
    for (const TField& field : table.Fields)
    {
        Address(printer, field.Data.Table, field.Data.Row, field.Data.Number);
        const int read = printer.Run(ReadTable);
        if (read < 0)
            return read;
        // A field that cannot be read is written all the same.
        const std::wstring deviceValue = read == DriverCode::Success ? printer.ValueOfFieldString
                                                                     : Format(L"%s %d %s", GetRes(L"Ошибка чтения"),
                                                                              read, printer.ResultCodeDescription);
        // After a failed read the message stands in for the device's value, so the comparison
        // fails and the field is written. A field that already holds the value is skipped.
        if (field.Value == deviceValue)
            continue;

        // ReadTable has left the device's value here, so the new one can go in only after the
        // comparison. WriteTable uses the address set for the read.
        printer.ValueOfFieldString = field.Value;
        printer.Logger().Debug(L"WriteTable %d, %d, %d, %d, %s", printer.TableNumber, printer.RowNumber,
                               printer.FieldNumber, Get_ValueOfFieldInteger(printer), printer.ValueOfFieldString);
        const int written = printer.Run(WriteTable);
        // Without a connection the remaining fields would fail too. Any other refusal is logged
        // and passed over, so the import can end in Success with some fields unwritten, and the
        // log is where they show.
        if (written == DriverCode::NoConnection)
            return written;
        if (written != DriverCode::Success)
            printer.Logger().Error(L"Error writing table %d, %s", written, printer.ResultCodeDescription);
    }
    return DriverCode::Success;
}

} // namespace tovex
