#include "engine/operations/fiscal_memory.h"

#include "engine/arguments.h"

namespace tovex
{
namespace
{

constexpr std::int64_t MaxTaxPassword = 999'999'999;
constexpr std::int64_t Max12Digits = 999'999'999'999;
constexpr std::size_t RNMFieldSize = 5;
constexpr std::size_t INNFieldSize = 6;

} // namespace

int Fiscalization(TFiscalPrinter& printer)
{
    const std::int64_t rnm = GetRNMAsInt64(printer);
    const std::uint32_t taxPassword = CheckIntProp(printer.NewPasswordTI, 0, MaxTaxPassword, L"NewPasswordTI");
    // The device has room for twelve digits, where other commands take fourteen.
    const std::int64_t inn = CheckIntProp(GetINNAsInt64(printer), 0, Max12Digits, L"INN");
    return printer.Send(
        printer.Command(Cmd::Fiscalization).DWord(taxPassword).Int(rnm, RNMFieldSize).Int(inn, INNFieldSize));
}

int GetFiscalizationParameters(TFiscalPrinter& printer)
{
    if (printer.RegistrationNumber < 0 || printer.RegistrationNumber > 0xFF)
        return printer.InvalidParam(L"RegistrationNumber");
    return printer.Send(printer.Command(Cmd::GetFiscalizationParameters).Byte(printer.RegistrationNumber));
}

int InitFM(TFiscalPrinter& printer)
{
    return printer.Send(printer.BareCommand(Cmd::InitFM));
}

int GetFMRecordsSum(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::GetFMRecordsSum).Byte(printer.TypeOfSumOfEntriesFM ? 1 : 0));
}

int GetLastFMRecordDate(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::GetLastFMRecordDate);
}

int GetRangeDatesAndSessions(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::GetRangeDatesAndSessions);
}

int CheckFM(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::CheckFM).Byte(GetCheckingType(printer)));
}

// The dates go as the host set them, unchecked: the device tells a range that makes no sense.
int FiscalReportForDatesRange(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::FiscalReportForDatesRange)
                            .Byte(printer.ReportType ? 1 : 0)
                            .Date(printer.FirstSession)
                            .Date(printer.LastSession));
}

int FiscalReportForSessionRange(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::FiscalReportForSessionRange)
                            .Byte(printer.ReportType ? 1 : 0)
                            .Word(GetFirstSessionNumber(printer))
                            .Word(GetLastSessionNumber(printer)));
}

int InterruptFullReport(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::InterruptFullReport);
}

int ReadWriteFM(TFiscalPrinter& printer)
{
    return printer.NotSupported();
}

} // namespace tovex
