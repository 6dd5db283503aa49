// The connection settings that have a rule of their own; the rest are plain fields of ConnectionParams. Writing one
// never touches the port.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// Any index may be written; reading one that names no rate raises result -9.
int Get_BaudRate(TFiscalPrinter& printer);
void Set_BaudRate(TFiscalPrinter& printer, int value);

int Get_ProtocolType(TFiscalPrinter& printer);
void Set_ProtocolType(TFiscalPrinter& printer, int value);

// The OFD thread reads these two texts when it reconnects, so they change under the engine's lock.
std::wstring Get_ComputerName(TFiscalPrinter& printer);
void Set_ComputerName(TFiscalPrinter& printer, std::wstring_view value);
std::wstring Get_IPAddress(TFiscalPrinter& printer);
void Set_IPAddress(TFiscalPrinter& printer, std::wstring_view value);

// A count below 1 is ignored by the first, and taken as 1 by the second.
int Get_MaxCommandSendCount(TFiscalPrinter& printer);
void Set_MaxCommandSendCount(TFiscalPrinter& printer, int value);
int Get_MaxAnswerReadCount(TFiscalPrinter& printer);
void Set_MaxAnswerReadCount(TFiscalPrinter& printer, int value);

// The attempts at a repeatable command, and also at a frame that the device refuses.
int Get_CommandRetryCount(TFiscalPrinter& printer);
void Set_CommandRetryCount(TFiscalPrinter& printer, int value);

// Switching the exchange with the OFD off takes effect at once; switching it on, with the next successful command.
void Set_OFDEnabled(TFiscalPrinter& printer, bool value);
void Set_AutoOFDExchange(TFiscalPrinter& printer, bool value);
void Set_OFDExchangeSuspended(TFiscalPrinter& printer, bool value);

} // namespace tovex
