// What the host decides about a marking code that the fiscal storage has checked, the binding of a code to the
// item, and the state of the marking work and of the exchange with the marking-code server; beside them, the cut of
// an item's name to the length that the host asks for, which marked and other items alike go through.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// The member keeps its misspelt name beside the right one; both accept the checked code.
int FNAcceptMakringCode(TFiscalPrinter& printer);
int FNAcceptMarkingCode(TFiscalPrinter& printer);
int FNDeclineMarkingCode(TFiscalPrinter& printer);
int FNMarkingClearBuffer(TFiscalPrinter& printer);
// BarCode goes through the device's data buffer, then FF67h names its length.
int FNBindMarkingItem(TFiscalPrinter& printer);
int FNGetKMServerExchangeStatus(TFiscalPrinter& printer);
int FNGetMarkingCodeWorkStatus(TFiscalPrinter& printer);

// Cuts StringForPrinting to ItemNameLength characters when that is above 0; the item operations call it.
void UpdateStringForPrinting(TDriverState& state);

} // namespace tovex
