// The fiscal storage's reports between shifts: re-registration and the state of settlements.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

int FNBuildCalculationStateReport(TFiscalPrinter& printer);
// INN and KKTRegistrationNumber go as texts of 12 and 20 bytes, filled up with blanks.
int FNBuildReregistrationReport(TFiscalPrinter& printer);

} // namespace tovex
