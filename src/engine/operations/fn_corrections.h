// The fiscal storage's documents that are begun and then built: correction receipts, the registration reports and
// the report on the state of settlements; and the request for the data of a registration.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

int FNBeginRegistrationReport(TFiscalPrinter& printer);
int FNBeginCalculationStateReport(TFiscalPrinter& printer);
int FNBuildCalculationStateReport(TFiscalPrinter& printer);

// Tag TagNumber of registration RegistrationNumber; 65535 begins a reading of them all, block by block.
int FNRequestRegistrationTLV(TFiscalPrinter& printer);

} // namespace tovex
