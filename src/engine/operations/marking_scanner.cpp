#include "engine/operations/marking_scanner.h"

#include "engine/marking_scanner.h"
#include "foundation/byte_text.h"

namespace tovex
{

namespace
{

constexpr int KeyAgreementFECode = 0x0C;
constexpr int LastStatusFECode = 0x0B;

IMarkingScanner& Scanner(TFiscalPrinter& printer)
{
    IMarkingScanner* scanner = printer.GetScanner();
    if (!scanner)
        RaiseError(DriverCode::NotSupported);
    return *scanner;
}

void TakeIdentity(TFiscalPrinter& printer, const ScannerIdentity& identity)
{
    printer.MCScannerFirmwareVersion = identity.FirmwareVersion;
    printer.MCScannerHardwareVersion = identity.HardwareVersion;
    printer.MCScannerDeviceType = identity.DeviceType;
}

} // namespace

int MCScannerKeyAgreement(TFiscalPrinter& printer)
{
    printer.Logger().Debug(L"MCScannerKeyAgreement");
    printer.FECode = KeyAgreementFECode;
    return printer.Send(printer.BareCommand(Cmd::MCScannerKeyAgreement).Data(HexToStr(printer.MCScannerKeyHex)));
}

int MCScannerGetLastMCStatus(TFiscalPrinter& printer)
{
    printer.Logger().Debug(L"MCScannerGetLastMCStatus");
    printer.FECode = LastStatusFECode;
    return printer.Send(printer.Command(Cmd::MCScannerGetLastMCStatus, 0));
}

int MCScannerReadDeviceStatus(TFiscalPrinter& printer)
{
    printer.Logger().Debug(L"MCScannerReadDeviceStatus");
    printer.ClearResult();
    TakeIdentity(printer, Scanner(printer).ReadDeviceStatus(printer.MCScannerComNumber));
    return printer.ResultCode;
}

int MCScannerReadKey(TFiscalPrinter& printer)
{
    printer.Logger().Debug(L"MCScannerReadKey");
    printer.ClearResult();
    printer.MCScannerKeyHex = StrToHex(Scanner(printer).ReadKey(printer.MCScannerComNumber));
    return printer.ResultCode;
}

int MCScannerSendMCStatus(TFiscalPrinter& printer)
{
    printer.Logger().Debug(L"MCScannerSendMCStatus %s", printer.MCScannerStatusHex);
    printer.ClearResult();
    Scanner(printer).SendStatus(printer.MCScannerComNumber, HexToStr(printer.MCScannerStatusHex));
    return printer.ResultCode;
}

int MCScannerSearchDevice(TFiscalPrinter& printer)
{
    printer.Logger().Debug(L"MCScannerSearchDevice");
    printer.ClearResult();
    const std::optional<ScannerLocation> found = Scanner(printer).Search();
    if (!found)
        return printer.SetResult(DriverCode::NoConnection);
    printer.MCScannerComNumber = found->ComNumber;
    TakeIdentity(printer, found->Identity);
    printer.MCScannerDeviceName = found->Identity.DeviceName;
    return printer.ResultCode;
}

} // namespace tovex
