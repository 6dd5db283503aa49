// The marking-code scanner beside the register: its identity, its key, which the register takes over, and the status
// of the last marking code, which the register gives and the scanner shows.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// Hands MCScannerKeyHex to the register.
int MCScannerKeyAgreement(TFiscalPrinter& printer);
// The register's status of the last marking code, for the scanner, into MCScannerStatusHex.
int MCScannerGetLastMCStatus(TFiscalPrinter& printer);

// These talk to the scanner on MCScannerComNumber and send nothing to the register.
int MCScannerReadDeviceStatus(TFiscalPrinter& printer);
int MCScannerReadKey(TFiscalPrinter& printer);
int MCScannerSendMCStatus(TFiscalPrinter& printer);
// Looks on every serial port, and keeps the first port on which a scanner answers.
int MCScannerSearchDevice(TFiscalPrinter& printer);

} // namespace tovex
