// Encryption of data by the fiscal storage and the exchange with a PIOT module. The host finds these members, but the
// driver offers neither: each answers -12 and sends nothing.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

int EncryptData(TFiscalPrinter& printer);
int DecryptData(TFiscalPrinter& printer);
int GetTSPIOTEventsCount(TFiscalPrinter& printer);
int GetTSPIOTEventsList(TFiscalPrinter& printer);
int PiotSetChallenge(TFiscalPrinter& printer);
int PiotCheckChallenge(TFiscalPrinter& printer);
int PiotSetDKMsg(TFiscalPrinter& printer);
int PiotGetDKMsg(TFiscalPrinter& printer);

} // namespace tovex
