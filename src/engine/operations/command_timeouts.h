// The table of command time-outs as hosts edit it, and "Timeouts.cfg" beside the library, where it is kept.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

int LoadCommandParams(TFiscalPrinter& printer);
int SaveCommandParams(TFiscalPrinter& printer);

// Of the row CommandIndex.
int GetCommandParams(TFiscalPrinter& printer);
int SetCommandParams(TFiscalPrinter& printer);

// Of every row.
int SetAllCommandsParams(TFiscalPrinter& printer);
int SetDefCommandsParams(TFiscalPrinter& printer);

int Get_CommandCount(TFiscalPrinter& printer);

} // namespace tovex
