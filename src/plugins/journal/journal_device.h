// What the receipt journal reads from the device of its own accord: table fields and registers.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex::journal
{

// The journal's table numbers; those of the storage and OFD tables are the model's own.
namespace Tables
{
enum : int
{
    Operators = 2,
    Texts = 4,
    PaymentNames = 5,
    FiscalStorage = 18,
    Ofd = 19,
};
} // namespace Tables

// Where a model keeps the version of its fiscal documents' format.
struct TableField
{
    int Table;
    int Row;
    int Field;
};
inline constexpr TableField FFDVersionField{17, 1, 17};
inline constexpr TableField FFDVersionFieldInTable10{10, 1, 4};
inline constexpr TableField FFDVersionFieldOfType2{10, 1, 29};

// Strict: a failed read raises.
std::wstring ReadTableString(TFiscalPrinter& printer, int table, int row, int field);
int ReadTableInt(TFiscalPrinter& printer, int table, int row, int field);
inline int ReadTableInt(TFiscalPrinter& printer, TableField field)
{
    return ReadTableInt(printer, field.Table, field.Row, field.Field);
}

// 0 when the register cannot be read.
int OperationRegister(TFiscalPrinter& printer, int number);
Currency CashRegister(TFiscalPrinter& printer, int number);

// The serial numbers in the journal's file names and headers: 16 characters, zeros in front.
std::wstring Serial16(std::wstring_view serial);

} // namespace tovex::journal
