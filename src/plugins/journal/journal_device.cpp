/*
 * Reads single table fields and registers through the driver object. A call puts the address into
 * the printer's properties, runs the operation and takes the answer from other properties of the
 * same object. A failed table read raises, while a failed register read becomes zero.
 */
#include "plugins/journal/journal_device.h"

#include "engine/models/printer_model.h"
#include "engine/operations/registers.h"
#include "engine/operations/tables.h"
#include "engine/property_views.h"
#include "platform/text.h"

namespace tovex::journal
{
namespace
{

constexpr int ShortRegisterCount = 256;

int TranslatedTable(TFiscalPrinter& printer, int table)
{
    if (table != Tables::FiscalStorage && table != Tables::Ofd)
        return table;
    const TPrinterModel& model = printer.GetPrinterModel();
    const int number = table == Tables::FiscalStorage ? model.GetFSTableNumber() : model.GetOFDTableNumber();
    // A model that gives no positive number for its table leaves the journal's own, so 18 stays
    // 18.
    return number > 0 ? number : table;
}

void ReadField(TFiscalPrinter& printer, int table, int row, int field)
{
    printer.TableNumber = TranslatedTable(printer, table);
    printer.RowNumber = row;
    printer.FieldNumber = field;
    printer.Check(ReadTable(printer));
}

} // namespace

std::wstring ReadTableString(TFiscalPrinter& printer, int table, int row, int field)
{
    ReadField(printer, table, row, field);
    return printer.ValueOfFieldString;
}

int ReadTableInt(TFiscalPrinter& printer, int table, int row, int field)
{
    ReadField(printer, table, row, field);
    return static_cast<int>(ValueOfFieldInteger64(printer));
}

int OperationRegister(TFiscalPrinter& printer, int number)
{
    printer.RegisterNumber = number;
    return GetOperationReg(printer) == DriverCode::Success ? printer.ContentsOfOperationRegister : 0;
}

Currency CashRegister(TFiscalPrinter& printer, int number)
{
    printer.RegisterNumber = number;
    // Numbers up to 255 go through the short request, 256 and above through the extended one.
    const int result = number < ShortRegisterCount ? GetCashReg(printer) : GetCashRegEx(printer);
    return result == DriverCode::Success ? printer.ContentsOfCashRegister : Currency();
}

std::wstring Serial16(std::wstring_view serial)
{
    constexpr std::size_t Length = 16;
    // A serial of 10 characters gets six zeros in front; one of 20 keeps its first 16.
    return PadLeft(serial.substr(0, Length), Length, L'0');
}

} // namespace tovex::journal
