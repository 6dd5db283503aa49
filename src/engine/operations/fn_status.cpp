#include "engine/operations/fn_status.h"

#include "engine/amounts.h"
#include "engine/arguments.h"
#include "engine/decoders/decoders.h"
#include "engine/device_text.h"
#include "engine/models/printer_model.h"
#include "engine/operations/authorization.h"
#include "engine/operations/device_settings.h"
#include "engine/operations/printing.h"
#include "engine/operations/reports.h"
#include "engine/operations/session_opening.h"
#include "engine/operations/status.h"
#include "engine/operations/tables.h"
#include "engine/operations/waiting.h"
#include "platform/scope.h"

namespace tovex
{
namespace
{

// The service requests carry four zero bytes where other commands carry the password.
constexpr std::int64_t NoPassword = 0;
constexpr std::size_t RnmTjSize = 16;
constexpr int LastCheckType = 5;
constexpr int SessionClosed = 4;

// Tells the decoder which request the service answer belongs to: the answers do not say.
CommandBuilder ServiceRequest(TFiscalPrinter& printer, Cmd code, int feCode = 0)
{
    printer.FECode = feCode != 0 ? feCode : static_cast<int>(code) & 0xFF;
    return printer.BareCommand(code);
}

} // namespace

int FNGetStatus(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNGetStatus);
}

int FNGetSerial(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNGetSerial);
}

int FNGetExpirationTime(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNGetExpirationTime);
}

int FNGetVersion(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNGetVersion);
}

int FNCancelDocument(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNCancelDocument);
}

int FNGetFiscalizationResult(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNGetFiscalizationResult);
}

int FNGetFiscalizationResult2(TFiscalPrinter& printer)
{
    printer.Logger().Debug(L"FNGetFiscalizationResult2");
    return printer.SimpleSendCommand(printer.Command(Cmd::FNGetFiscalizationResult));
}

int FNGetInfoExchangeStatus(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNGetInfoExchangeStatus);
}

int FNBeginCloseFiscalMode(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNBeginCloseFiscalMode);
}

int FNCloseFiscalMode(TFiscalPrinter& printer)
{
    return SendAuth(printer, printer.Command(Cmd::FNCloseFiscalMode));
}

int FNGetUnconfirmedDocCount(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNGetUnconfirmedDocCount);
}

int FNGetCurrentSessionParams(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNGetCurrentSessionParams);
}

int FNBeginOpenSession(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNBeginOpenSession);
}

int FNBeginCloseSession(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNBeginCloseSession);
}

int FNCountersSync(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNCountersSync);
}

int FNGetFreeMemoryResource(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNGetFreeMemoryResource);
}

int FNResetState(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::FNResetState).Byte(printer.RequestType));
}

int FNFindDocument(TFiscalPrinter& printer)
{
    {
        const ScopedValue keep(printer.DocumentNumber);
        GetSummFactor(printer);
    }
    return printer.Send(printer.Command(Cmd::FNFindDocument).DWord(printer.DocumentNumber));
}

int FNGetOFDTicketByDocNumber(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::FNGetOFDTicketByDocNumber).DWord(printer.DocumentNumber));
}

int FNGetFiscalizationResultByNumber(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::FNGetFiscalizationResultByNumber).Byte(printer.RegistrationNumber));
}

// Members that hosts call but that stand for no command: they leave the last result as it was.
int FNBeginFiscalization(TFiscalPrinter&)
{
    return DriverCode::Success;
}

int FNFiscalization(TFiscalPrinter&)
{
    return DriverCode::Success;
}

int FNOpenSession(TFiscalPrinter& printer)
{
    return OpenSession(printer);
}

int FNCloseSession(TFiscalPrinter& printer)
{
    return PrintReportWithCleaning(printer);
}

int ReadRNMTj(TFiscalPrinter& printer)
{
    return GetLongSerialNumberAndLongRNM(printer);
}

int WriteRNMTj(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::SetLongSerialNumber).Fixed(StrToDevice(printer, printer.RNM), RnmTjSize));
}

int Ping(TFiscalPrinter& printer)
{
    return printer.Send(ServiceRequest(printer, Cmd::Ping).Payload(StrToDevice(printer, printer.URL), L"URL"));
}

int RebootKKT(TFiscalPrinter& printer)
{
    return printer.Send(ServiceRequest(printer, Cmd::RebootKKT).DWord(NoPassword));
}

int ReadLoaderVersion(TFiscalPrinter& printer)
{
    return printer.Send(ServiceRequest(printer, Cmd::ReadLoaderVersion).DWord(NoPassword));
}

int FNGetNonClearableSumm(TFiscalPrinter& printer)
{
    return printer.Send(ServiceRequest(printer, Cmd::FNGetNonClearableSumm).DWord(NoPassword));
}

int FNGetNonClearableSummEx(TFiscalPrinter& printer)
{
    const int checkType = CheckIntProp(printer.CheckType, 0, LastCheckType, L"CheckType");
    return printer.Send(
        ServiceRequest(printer, Cmd::FNGetNonClearableSumm, ExtendedTotalsFECode).Byte(checkType).Int(0, 3));
}

int ReadSerialNumber(TFiscalPrinter& printer)
{
    const TPrinterModel& model = printer.GetPrinterModel();
    if (!model.GetCapFN())
        return GetECRStatus(printer);
    printer.TableNumber = model.GetFSTableNumber();
    printer.RowNumber = 1;
    printer.FieldNumber = 1;
    const int result = ReadTable(printer);
    if (result == DriverCode::Success)
        printer.SerialNumber = printer.ValueOfFieldString;
    return result;
}

int SafeOpenSession(TFiscalPrinter& printer)
{
    if (!printer.AutoOpenSession)
        return DriverCode::Success;
    if (const int result = GetShortECRStatus(printer))
        return result;
    if (printer.ECRMode != SessionClosed)
        return DriverCode::Success;

    printer.Logger().Debug(L"Автоматическое открытие смены по настройке");
    const int result = OpenSession(printer);
    if (result == DeviceCode::CommandNotSupported)
        return DriverCode::Success;
    if (result != DriverCode::Success)
        return result;
    WaitForPrinting(printer);
    return DriverCode::Success;
}

int PrintText(TFiscalPrinter& printer, std::wstring_view text, bool wrap)
{
    const ScopedValue keep(printer.StringForPrinting, std::wstring(text));
    return printer.Run(wrap ? PrintStringWithWrap : PrintString);
}

} // namespace tovex
