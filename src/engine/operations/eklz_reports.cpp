#include "engine/operations/eklz_reports.h"

#include "engine/arguments.h"
#include "engine/property_views.h"

namespace tovex
{
namespace
{

constexpr int LastFiscalMemorySession = 9999;
constexpr int FirstYear = 2000;

CommandBuilder& AddDates(CommandBuilder& command, const TDriverState& state)
{
    return command.Date(state.FirstSession).Date(state.LastSession);
}

CommandBuilder& AddSessions(CommandBuilder& command, const TDriverState& state)
{
    return command.Word(GetFirstSessionNumber(state)).Word(GetLastSessionNumber(state));
}

int DepartmentInDates(TFiscalPrinter& printer, Cmd code)
{
    CommandBuilder command = printer.Command(code).Byte(printer.ReportType).Byte(GetDepartment(printer));
    return printer.Send(AddDates(command, printer));
}

int DepartmentInSessions(TFiscalPrinter& printer, Cmd code)
{
    CommandBuilder command = printer.Command(code).Byte(printer.ReportType).Byte(GetDepartment(printer));
    return printer.Send(AddSessions(command, printer));
}

int SessionsInDates(TFiscalPrinter& printer, Cmd code)
{
    CommandBuilder command = printer.Command(code).Byte(printer.ReportType);
    return printer.Send(AddDates(command, printer));
}

int SessionsInSessions(TFiscalPrinter& printer, Cmd code)
{
    CommandBuilder command = printer.Command(code).Byte(printer.ReportType);
    return printer.Send(AddSessions(command, printer));
}

} // namespace

int EKLZDepartmentReportInDatesRange(TFiscalPrinter& printer)
{
    return DepartmentInDates(printer, Cmd::EKLZDepartmentReportInDatesRange);
}

int EKLZDepartmentReportInSessionsRange(TFiscalPrinter& printer)
{
    return DepartmentInSessions(printer, Cmd::EKLZDepartmentReportInSessionsRange);
}

int EKLZSessionReportInDatesRange(TFiscalPrinter& printer)
{
    return SessionsInDates(printer, Cmd::EKLZSessionReportInDatesRange);
}

int EKLZSessionReportInSessionsRange(TFiscalPrinter& printer)
{
    return SessionsInSessions(printer, Cmd::EKLZSessionReportInSessionsRange);
}

int GetEKLZDepartmentReportInDatesRange(TFiscalPrinter& printer)
{
    return DepartmentInDates(printer, Cmd::GetEKLZDepartmentReportInDatesRange);
}

int GetEKLZDepartmentReportInSessionsRange(TFiscalPrinter& printer)
{
    return DepartmentInSessions(printer, Cmd::GetEKLZDepartmentReportInSessionsRange);
}

int GetEKLZSessionReportInDatesRange(TFiscalPrinter& printer)
{
    return SessionsInDates(printer, Cmd::GetEKLZSessionReportInDatesRange);
}

int GetEKLZSessionReportInSessionsRange(TFiscalPrinter& printer)
{
    return SessionsInSessions(printer, Cmd::GetEKLZSessionReportInSessionsRange);
}

int GetEKLZJournal(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::GetEKLZJournal).Word(printer.SessionNumber));
}

int GetEKLZDocument(TFiscalPrinter& printer)
{
    if (!ValidKPKNumber(printer))
        return printer.InvalidParam(L"KPKNumber");
    return printer.Send(printer.Command(Cmd::GetEKLZDocument).DWord(printer.KPKNumber));
}

int GetEKLZSessionTotal(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::GetEKLZSessionTotal).Word(printer.SessionNumber));
}

int GetEKLZActivizationResult(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::GetEKLZActivizationResult);
}

int GetEKLZData(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::GetEKLZData);
}

int EKLZActivizationResult(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::EKLZActivizationResult);
}

int EKLZActivization(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::EKLZActivization);
}

int CloseEKLZArchive(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::CloseEKLZArchive);
}

int InitEKLZArchive(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::InitEKLZArchive);
}

int TestEKLZArchiveIntegrity(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::TestEKLZArchiveIntegrity);
}

int EKLZInterrupt(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::EKLZInterrupt);
}

int SetEKLZResultCode(TFiscalPrinter& printer)
{
    if (printer.EKLZResultCode < 0 || printer.EKLZResultCode > 0xFF)
        return printer.InvalidParam(L"EKLZResultCode");
    return printer.Send(printer.Command(Cmd::SetEKLZResultCode).Byte(printer.EKLZResultCode));
}

int GetEKLZSerialNumber(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::GetEKLZSerialNumber);
}

int GetEKLZVersion(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::GetEKLZVersion);
}

int GetEKLZCode1Report(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::GetEKLZCode1Report);
}

int GetEKLZCode2Report(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::GetEKLZCode2Report);
}

int GetEKLZCode3Report(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::GetEKLZCode3Report);
}

int ReadEKLZActivizationParams(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::ReadEKLZActivizationParams)
                            .Byte(CheckIntProp(printer.RegistrationNumber, 1, 0xFF, L"RegistrationNumber")));
}

int GetShortReportInSessionRange(TFiscalPrinter& printer)
{
    const int first = CheckIntProp(printer.FirstSessionNumber, 0, LastFiscalMemorySession, L"FirstSessionNumber");
    const int last = CheckIntProp(printer.LastSessionNumber, 0, LastFiscalMemorySession, L"LastSessionNumber");
    return printer.Send(printer.Command(Cmd::GetShortReportInSessionRange).Word(first).Word(last));
}

int GetShortReportInDatesRange(TFiscalPrinter& printer)
{
    if (Get_FirstSessionDate(printer).Fields().Year < FirstYear)
        InvalidProp(L"FirstSessionDate");
    if (Get_LastSessionDate(printer).Fields().Year < FirstYear)
        InvalidProp(L"LastSessionDate");
    CommandBuilder command = printer.Command(Cmd::GetShortReportInDatesRange);
    return printer.Send(AddDates(command, printer));
}

} // namespace tovex
