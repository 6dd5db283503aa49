#include "engine/operations/reports.h"

#include "engine/operations/authorization.h"
#include "engine/operations/eklz.h"
#include "engine/operations/status.h"
#include "engine/operations/waiting.h"

namespace tovex
{

int PrintReportWithoutCleaning(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::PrintReportWithoutCleaning);
}

int PrintReportWithCleaning(TFiscalPrinter& printer)
{
    const int result = SendAuth(printer, printer.Command(Cmd::PrintReportWithCleaning));
    if (result != DeviceCode::EklzJournalNotPrinted || !printer.PrintJournalBeforeZReport)
        return result;

    // The status numbers the last shift closed; the tape wanted is that of the shift still open.
    if (const int status = GetECRStatus(printer))
        return status;
    ++printer.SessionNumber;
    if (const int journal = EKLZJournalOnSessionNumber(printer))
        return journal;
    if (const int waiting = WaitForPrinting(printer))
        return waiting;
    return printer.Send(Cmd::PrintReportWithCleaning);
}

int PrintDepartmentReport(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::PrintDepartmentReport);
}

int PrintCashierReport(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::PrintCashierReport);
}

int PrintHourlyReport(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::PrintHourlyReport);
}

int PrintWareReport(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::PrintWareReport);
}

int PrintOperationReg(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::PrintOperationReg);
}

int ResetSummary(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::ResetSummary);
}

} // namespace tovex
