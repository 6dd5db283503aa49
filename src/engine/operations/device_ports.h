// The settings of the device's own ports and of its modem.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// Of the port PortNumber. They pass through the driver's own BaudRate (or TCPPort) and Timeout.
int GetExchangeParam(TFiscalPrinter& printer);
int SetExchangeParam(TFiscalPrinter& printer);

// Switches the device, and then the driver, to ProtocolType.
int ChangeProtocol(TFiscalPrinter& printer);

int ReadModemParameter(TFiscalPrinter& printer);
int WriteModemParameter(TFiscalPrinter& printer);

} // namespace tovex
