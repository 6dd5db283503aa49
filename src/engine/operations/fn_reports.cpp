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

} // namespace

int FNBuildCalculationStateReport(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNBuildCalculationStateReport);
}

int FNBuildReregistrationReport(TFiscalPrinter& printer)
{
    GetINNAsInt64(printer);
    return SendAuth(printer,
                    printer.Command(Cmd::FNBuildReregistrationReport)
                        .Fixed(StrToDevice(printer, printer.INN), InnSize, ' ')
                        .Fixed(StrToDevice(printer, printer.KKTRegistrationNumber), RegistrationNumberSize, ' ')
                        .Byte(printer.TaxType)
                        .Byte(printer.WorkMode)
                        .Byte(printer.RegistrationReasonCode));
}

} // namespace tovex
