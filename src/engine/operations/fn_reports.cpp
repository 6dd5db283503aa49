#include "engine/operations/fn_reports.h"

#include "engine/arguments.h"
#include "engine/device_text.h"
#include "engine/operations/authorization.h"

namespace tovex
{
namespace
{

constexpr std::size_t InnSize = 12;
constexpr std::size_t RegistrationNumberSize = 20;

// The taxpayer and the register, as texts of fixed length, and their taxation and work.
CommandBuilder Registration(TFiscalPrinter& printer, Cmd code)
{
    GetINNAsInt64(printer);
    return std::move(printer.Command(code)
                         .Fixed(StrToDevice(printer, printer.INN), InnSize, ' ')
                         .Fixed(StrToDevice(printer, printer.KKTRegistrationNumber), RegistrationNumberSize, ' ')
                         .Byte(printer.TaxType)
                         .Byte(printer.WorkMode));
}

} // namespace

int FNBeginRegistrationReport(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::FNBeginRegistrationReport).Byte(printer.ReportTypeInt));
}

int FNBuildRegistrationReport(TFiscalPrinter& printer)
{
    return SendAuth(printer, Registration(printer, Cmd::FNBuildRegistrationReport));
}

int FNBuildReregistrationReport(TFiscalPrinter& printer)
{
    return SendAuth(printer,
                    Registration(printer, Cmd::FNBuildReregistrationReport).Byte(printer.RegistrationReasonCode));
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
