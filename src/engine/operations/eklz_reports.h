// The electronic control journal's reports, printed or read line by line, its service commands and status requests,
// and the short reports of the fiscal memory whose totals come back in the answer.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// Printed from the journal: by department or for whole shifts, over dates or shift numbers. ReportType chooses the
// full report over the short one.
int EKLZDepartmentReportInDatesRange(TFiscalPrinter& printer);
int EKLZDepartmentReportInSessionsRange(TFiscalPrinter& printer);
int EKLZSessionReportInDatesRange(TFiscalPrinter& printer);
int EKLZSessionReportInSessionsRange(TFiscalPrinter& printer);

// The same reports, the control tape of a shift, one document, a shift's totals and the activation's totals, read
// into the driver: each answers with the device type in UDescription, and GetEKLZData then gives one line after
// another.
int GetEKLZDepartmentReportInDatesRange(TFiscalPrinter& printer);
int GetEKLZDepartmentReportInSessionsRange(TFiscalPrinter& printer);
int GetEKLZSessionReportInDatesRange(TFiscalPrinter& printer);
int GetEKLZSessionReportInSessionsRange(TFiscalPrinter& printer);
int GetEKLZJournal(TFiscalPrinter& printer);
int GetEKLZDocument(TFiscalPrinter& printer);
int GetEKLZSessionTotal(TFiscalPrinter& printer);
int GetEKLZActivizationResult(TFiscalPrinter& printer);
int GetEKLZData(TFiscalPrinter& printer);

int EKLZActivizationResult(TFiscalPrinter& printer);
int EKLZActivization(TFiscalPrinter& printer);
int CloseEKLZArchive(TFiscalPrinter& printer);
int InitEKLZArchive(TFiscalPrinter& printer);
int TestEKLZArchiveIntegrity(TFiscalPrinter& printer);
int EKLZInterrupt(TFiscalPrinter& printer);
int SetEKLZResultCode(TFiscalPrinter& printer);

int GetEKLZSerialNumber(TFiscalPrinter& printer);
int GetEKLZVersion(TFiscalPrinter& printer);
// The last document's control code; the shift's totals; the transmission queue.
int GetEKLZCode1Report(TFiscalPrinter& printer);
int GetEKLZCode2Report(TFiscalPrinter& printer);
int GetEKLZCode3Report(TFiscalPrinter& printer);
// Date, journal number and shift of registration RegistrationNumber.
int ReadEKLZActivizationParams(TFiscalPrinter& printer);

// The fiscal memory's totals over shifts or dates.
int GetShortReportInSessionRange(TFiscalPrinter& printer);
int GetShortReportInDatesRange(TFiscalPrinter& printer);

} // namespace tovex
