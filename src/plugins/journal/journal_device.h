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

// Strict: a failed read raises.
std::wstring ReadTableString(TFiscalPrinter& printer, int table, int row, int field);
int ReadTableInt(TFiscalPrinter& printer, int table, int row, int field);

// 0 when the register cannot be read.
int OperationRegister(TFiscalPrinter& printer, int number);
Currency CashRegister(TFiscalPrinter& printer, int number);

// The serial numbers in the journal's file names and headers: 16 characters, zeros in front.
std::wstring Serial16(std::wstring_view serial);

} // namespace tovex::journal
