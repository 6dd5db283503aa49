// The device's printed reports of the shift: the daily reports with and without clearing, and those by department,
// cashier, hour, ware and operation register.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

int PrintReportWithoutCleaning(TFiscalPrinter& printer);
// Authorised on a model that demands it. A device that first wants the shift's control tape from its journal prints
// it first when PrintJournalBeforeZReport is on.
int PrintReportWithCleaning(TFiscalPrinter& printer);
int PrintDepartmentReport(TFiscalPrinter& printer);
int PrintCashierReport(TFiscalPrinter& printer);
int PrintHourlyReport(TFiscalPrinter& printer);
int PrintWareReport(TFiscalPrinter& printer);
int PrintOperationReg(TFiscalPrinter& printer);
// Clears the totals that no daily report clears.
int ResetSummary(TFiscalPrinter& printer);

} // namespace tovex
