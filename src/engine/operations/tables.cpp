#include "engine/operations/tables.h"

#include "engine/arguments.h"
#include "engine/device_text.h"
#include "engine/property_views.h"
#include "foundation/binary.h"
#include "foundation/translation.h"
#include "platform/numbers.h"

namespace tovex
{
namespace
{

// Table 2, row 30, field 1.
constexpr int OperatorsTable = 2;
constexpr int SysAdminRow = 30;
constexpr int PasswordField = 1;

CommandBuilder FieldAddress(TFiscalPrinter& printer, Cmd code)
{
    return std::move(
        printer.Command(code).Byte(GetTableNumber(printer)).Word(GetRowNumber(printer)).Byte(GetFieldNumber(printer)));
}

// Before the structure is asked for, so that a bad address sends nothing.
void CheckAddress(const TFiscalPrinter& printer)
{
    GetTableNumber(printer);
    GetRowNumber(printer);
    GetFieldNumber(printer);
}

std::uint32_t CheckIntFieldValue(const TFiscalPrinter& printer)
{
    const auto value = static_cast<std::uint32_t>(ValueOfFieldInteger64(printer));
    const auto minimum = static_cast<std::uint32_t>(printer.MINValueOfField);
    const auto maximum = static_cast<std::uint32_t>(printer.MAXValueOfField);
    if (value < minimum || value > maximum)
        RaiseError(DriverCode::InvalidProperty,
                   Format(L"%s (%d).\r\n%s %s..%s.", GetRes(L"Неверное значение поля"), value,
                          GetRes(L"Допустимые значения"), IntToStr(minimum), IntToStr(maximum)));
    return value;
}

void UpdatePassword(TFiscalPrinter& printer)
{
    if (printer.TableNumber == OperatorsTable && printer.RowNumber == SysAdminRow &&
        printer.FieldNumber == PasswordField)
        printer.Password = Get_ValueOfFieldInteger(printer);
}

int RequestFieldStruct(TFiscalPrinter& printer)
{
    return printer.Send(
        printer.Command(Cmd::GetFieldStruct).Byte(GetTableNumber(printer)).Byte(GetFieldNumber(printer)));
}

int RequestTableStruct(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::GetTableStruct).Byte(GetTableNumber(printer)));
}

int ReadField(TFiscalPrinter& printer)
{
    CheckAddress(printer);
    if (const int result = ReadFieldStruct(printer))
        return result;
    printer.Logger().Debug(L"ReadTable T=%d, R=%d, F=%d", printer.TableNumber, printer.RowNumber, printer.FieldNumber);
    return printer.Send(FieldAddress(printer, Cmd::ReadTable));
}

int ReadFieldAsCurrent(TFiscalPrinter& printer)
{
    return printer.Send(FieldAddress(printer, Cmd::ReadTable));
}

int WriteFieldAsCurrent(TFiscalPrinter& printer)
{
    const int result = printer.Send(FieldAddress(printer, Cmd::WriteTable).Data(GetFieldValue(printer)));
    if (result == DriverCode::Success)
        UpdatePassword(printer);
    return result;
}

// A structure that cannot be read stops the write: the value would go out in the size and range of whichever field
// was read before.
int WriteField(TFiscalPrinter& printer)
{
    CheckAddress(printer);
    if (const int result = ReadFieldStruct(printer))
        return result;
    return WriteFieldAsCurrent(printer);
}

} // namespace

int ReadFieldStruct(TFiscalPrinter& printer)
{
    printer.ClearResult();
    const TFieldStruct* field = printer.CachedFields.Find(printer.TableNumber, printer.FieldNumber);
    if (!field)
        return RequestFieldStruct(printer);

    printer.Logger().Debug(L"ReadFieldStruct. Cached struct found T=%d, F=%d, N=%s, S=%d, Min=%d, Max=%d, T=%s",
                           field->TableNumber, field->FieldNumber, field->FieldName, field->FieldSize, field->MinValue,
                           field->MaxValue, field->FieldType ? L"True" : L"False");
    printer.FieldName = field->FieldName;
    printer.FieldSize = field->FieldSize;
    printer.MINValueOfField = static_cast<int>(field->MinValue);
    printer.MAXValueOfField = static_cast<int>(field->MaxValue);
    printer.FieldType = field->FieldType;
    return DriverCode::Success;
}

// These give their failures as results, a bad argument's too, so that operations that chain them need no guard.

int GetFieldStruct(TFiscalPrinter& printer)
{
    return printer.Run(RequestFieldStruct);
}

int GetTableStruct(TFiscalPrinter& printer)
{
    return printer.Run(RequestTableStruct);
}

int ReadTable(TFiscalPrinter& printer)
{
    return printer.Run(ReadField);
}

int ReadTable2(TFiscalPrinter& printer)
{
    return printer.Run(ReadFieldAsCurrent);
}

int WriteTable(TFiscalPrinter& printer)
{
    return printer.Run(WriteField);
}

int WriteTable2(TFiscalPrinter& printer)
{
    return printer.Run(WriteFieldAsCurrent);
}

int InitTable(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::InitTable);
}

Bytes GetFieldValue(const TFiscalPrinter& printer)
{
    const std::size_t size = std::max(printer.FieldSize, 0);
    if (printer.FieldType)
        return AddFinalZeroBytes(StrToDevice(printer, printer.ValueOfFieldString), size);
    return IntToBin(CheckIntFieldValue(printer), size);
}

} // namespace tovex
