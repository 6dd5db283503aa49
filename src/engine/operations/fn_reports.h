// The fiscal storage's reports between shifts, begun and then built: registration, re-registration and the state of
// settlements; and the data of a registration as the storage keeps it.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

int FNBeginRegistrationReport(TFiscalPrinter& printer);
// INN and KKTRegistrationNumber go as texts of 12 and 20 bytes, filled up with blanks.
int FNBuildRegistrationReport(TFiscalPrinter& printer);
int FNBuildReregistrationReport(TFiscalPrinter& printer);
int FNBeginCalculationStateReport(TFiscalPrinter& printer);
int FNBuildCalculationStateReport(TFiscalPrinter& printer);

// Tag TagNumber of registration RegistrationNumber; 65535 begins a reading of them all, block by block.
int FNRequestRegistrationTLV(TFiscalPrinter& printer);

} // namespace tovex
