// Reading the device's cash and operation registers one at a time, and the names that the model gives them.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// RegisterNumber into ContentsOfCashRegister or ContentsOfOperationRegister. GetCashRegEx reaches the registers
// beyond 255.
int GetCashReg(TFiscalPrinter& printer);
int GetCashRegEx(TFiscalPrinter& printer);
int GetOperationReg(TFiscalPrinter& printer);
// The sale, purchase and return totals of WareCode in the device's ware base.
int GetWareBaseCashRegs(TFiscalPrinter& printer);

// Of RegisterNumber, as the model of the device names it. The cash and operation registers settle the model first,
// and give "?" for a register that it does not have or a device that cannot be identified; the extended cash
// registers are named by the current model, and one that it does not have raises the invalid parameter error.
std::wstring Get_NameCashReg(TFiscalPrinter& printer);
std::wstring Get_NameCashRegEx(TFiscalPrinter& printer);
std::wstring Get_NameOperationReg(TFiscalPrinter& printer);

} // namespace tovex
