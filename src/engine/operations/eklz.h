// The electronic control journal of devices made before the fiscal storage: its documents, its shift totals, its
// control tape and its status.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// The totals of shift SessionNumber, and the document with the control code KPKNumber.
int ReadEKLZSessionTotal(TFiscalPrinter& printer);
int ReadEKLZDocumentOnKPK(TFiscalPrinter& printer);
// The control tape of shift SessionNumber.
int EKLZJournalOnSessionNumber(TFiscalPrinter& printer);
int StopEKLZDocumentPrinting(TFiscalPrinter& printer);
// The last document's control code and time, and the totals of the shift.
int GetEKLZCode1Status(TFiscalPrinter& printer);
int GetEKLZCode2Status(TFiscalPrinter& printer);

} // namespace tovex
