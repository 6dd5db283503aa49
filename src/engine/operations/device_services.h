// Services of the device that belong to no document: its control tape and its memory.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// OperationType 0 or 1 says what is done with the control tape.
int JournalOperation(TFiscalPrinter& printer);

// Brings the device's EEPROM back to its initial contents.
int InitEEPROM(TFiscalPrinter& printer);

} // namespace tovex
