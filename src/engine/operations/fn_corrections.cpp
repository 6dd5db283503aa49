#include "engine/operations/fn_corrections.h"

#include "engine/arguments.h"

namespace tovex
{

int FNBeginRegistrationReport(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::FNBeginRegistrationReport).Byte(printer.ReportTypeInt));
}

int FNBeginCalculationStateReport(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNBeginCalculationStateReport);
}

int FNBuildCalculationStateReport(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNBuildCalculationStateReport);
}

int FNRequestRegistrationTLV(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::FNRequestRegistrationTLV)
                            .Byte(CheckByteProp(printer.RegistrationNumber, L"RegistrationNumber"))
                            .Word(CheckWordProp(printer.TagNumber, L"TagNumber")));
}

} // namespace tovex
