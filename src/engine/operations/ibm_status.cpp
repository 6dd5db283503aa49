#include "engine/operations/ibm_status.h"

namespace tovex
{

int GetIBMStatus(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::GetIBMStatus);
}

int GetShortIBMStatus(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::GetShortIBMStatus);
}

int GetECRPrinterStatus(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::GetECRPrinterStatus);
}

int PrintTaxReport(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::PrintTaxReport);
}

int PrintOperationalTaxReport(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::PrintOperationalTaxReport);
}

int BeginDocument(TFiscalPrinter& printer)
{
    return printer.ClearResult();
}

int EndDocument(TFiscalPrinter& printer)
{
    return printer.ClearResult();
}

} // namespace tovex
