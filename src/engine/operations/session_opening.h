// Opening the session, and what comes before it: the automatic re-registration to FFD 1.2, the driver's trace in the
// device, and the correction of the device's clock. Also the typed table helpers of which the switch is built.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// E0h through the authorised send; never raises.
int OpenSession(TFiscalPrinter& printer);

// Whether FWUpdateFFDParams asks for the switch and the device needs it: a firmware that can do FFD 1.2 and a
// device that does not yet.
bool NeedToChangeToFFD12(TFiscalPrinter& printer);
// Re-registers the device to FFD 1.2, printing what it does. Raises on the first failure of a table or a report.
void ChangeToFFD12(TFiscalPrinter& printer);
// Returns once the OFD has every document; raises after FWUpdateFFDWaitInterval minutes, with a warning printed.
void CheckForSendedDocuments(TFiscalPrinter& printer);
int ReadFFDVersion(TFiscalPrinter& printer);

// Tables 18 and 19 stand for the model's fiscal-storage and OFD tables. These raise on a device's refusal.
int CorrectTableNumber(TFiscalPrinter& printer, int table);
std::int64_t ReadTableInt(TFiscalPrinter& printer, int table, int row, int field);
std::wstring ReadTableStr(TFiscalPrinter& printer, int table, int row, int field);
// Into a field of either type.
void WriteTableInt(TFiscalPrinter& printer, int table, int row, int field, std::int64_t value);
void WriteTableStr(TFiscalPrinter& printer, int table, int row, int field, std::wstring_view value);

// Feeds the receipt tape, trying again while the printer is busy; how it ends is not reported.
void Feed(TFiscalPrinter& printer, int lines);

// The status request that StatusCommand chooses.
int GetStatus(TFiscalPrinter& printer);

} // namespace tovex
