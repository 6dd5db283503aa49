#include "engine/operations/device_settings.h"

#include "engine/arguments.h"
#include "engine/models/printer_model.h"
#include "foundation/strings.h"
#include "platform/code_page.h"
#include "platform/numbers.h"

namespace tovex
{
namespace
{

constexpr std::int64_t Max8Digits = 99'999'999;
constexpr std::int64_t Max14Digits = 99'999'999'999'999;
constexpr std::size_t SerialNumberSize = 4;
constexpr std::size_t LongSerialNumberSize = 7;
constexpr std::size_t LongRNMSize = 7;
constexpr std::size_t StorageSerialDigits = 16;

int SendLongSerialNumber(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::SetLongSerialNumber).Int(GetSerialNumber(printer), LongSerialNumberSize));
}

int RegisterWithLongRNM(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::FiscalizationWithLongRNM)
                            .DWord(printer.NewPasswordTI)
                            .Int(CheckIntProp(GetRNM(printer), 0, Max14Digits, L"RNM"), LongRNMSize)
                            .Data(GetINN(printer)));
}

} // namespace

int SetPointPosition(TFiscalPrinter& printer)
{
    const int result = printer.Send(printer.Command(Cmd::SetPointPosition).Byte(printer.PointPosition));
    if (result == DriverCode::Success)
    {
        // The next amount asks the device again how it counts.
        printer.ECRFlagsValid = false;
        printer.SummFactor = 0;
    }
    return result;
}

int SetTime(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::SetTime).Time(printer.Time));
}

int SetDate(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::SetDate).Date(printer.Date));
}

int ConfirmDate(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::ConfirmDate).Date(printer.Date));
}

int SetSCPassword(TFiscalPrinter& printer)
{
    if (printer.SCPassword > Max8Digits)
        return printer.InvalidParam(L"SCPassword");
    if (printer.NewSCPassword > Max8Digits)
        return printer.InvalidParam(L"NewSCPassword");
    return printer.Send(printer.Command(Cmd::SetSCPassword, printer.SCPassword).DWord(printer.NewSCPassword));
}

int SetSerialNumber(TFiscalPrinter& printer)
{
    if (printer.GetPrinterModel().GetCapFN())
        return printer.Send(printer.BareCommand(Cmd::FNSetSerialNumber)
                                .Data(ToAnsi(AddLeadingZeros(printer.SerialNumber, StorageSerialDigits))));

    const std::optional<std::int64_t> serial = TryStrToInt64(printer.SerialNumber);
    if (!serial || *serial < 0 || *serial > Max8Digits)
        return printer.InvalidParam(L"SerialNumber");
    return printer.Send(printer.Command(Cmd::SetSerialNumber).Int(*serial, SerialNumberSize));
}

int SetLongSerialNumber(TFiscalPrinter& printer)
{
    return printer.Run(SendLongSerialNumber);
}

int GetLongSerialNumberAndLongRNM(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::GetLongSerialNumberAndLongRNM);
}

int FiscalizationWithLongRNM(TFiscalPrinter& printer)
{
    return printer.Run(RegisterWithLongRNM);
}

} // namespace tovex
