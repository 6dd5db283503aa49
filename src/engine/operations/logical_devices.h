// Logical devices as hosts edit and choose them. The LD properties are the fields of the engine's Devices.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

int AddLD(TFiscalPrinter& printer);
int DeleteLD(TFiscalPrinter& printer);
int EnumLD(TFiscalPrinter& printer);
int GetParamLD(TFiscalPrinter& printer);
int SetParamLD(TFiscalPrinter& printer);

int GetActiveLD(TFiscalPrinter& printer);
// Takes over the connection settings of the device LDNumber, after disconnecting from another one.
int SetActiveLD(TFiscalPrinter& printer);

// Only succeeds: the count is LDCount.
int GetCountLD(TFiscalPrinter& printer);
int Get_LDCount(TFiscalPrinter& printer);

// Returns the number itself, not a result code.
int GetFreeLDNumber(TFiscalPrinter& printer);

} // namespace tovex
