// The fiscal memory of devices that have one: fiscalization, the reports over a range of dates or shifts, and what the
// memory holds.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// NewPasswordTI, RNM and INN, the last two of at most twelve digits.
int Fiscalization(TFiscalPrinter& printer);
// The record RegistrationNumber of the fiscalizations.
int GetFiscalizationParameters(TFiscalPrinter& printer);
int InitFM(TFiscalPrinter& printer);
// Of all records, or with TypeOfSumOfEntriesFM of those since the last fiscalization.
int GetFMRecordsSum(TFiscalPrinter& printer);
int GetLastFMRecordDate(TFiscalPrinter& printer);
// Into FirstSessionDate, LastSessionDate and the session numbers.
int GetRangeDatesAndSessions(TFiscalPrinter& printer);
int CheckFM(TFiscalPrinter& printer);
// Between FirstSessionDate and LastSessionDate, or FirstSessionNumber and LastSessionNumber; ReportType asks for the
// full report.
int FiscalReportForDatesRange(TFiscalPrinter& printer);
int FiscalReportForSessionRange(TFiscalPrinter& printer);
int InterruptFullReport(TFiscalPrinter& printer);
// Not offered.
int ReadWriteFM(TFiscalPrinter& printer);

} // namespace tovex
