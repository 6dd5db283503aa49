#include "engine/operations/ware_base.h"

#include "devicelink/printer_driver.h"
#include "engine/arguments.h"
#include "engine/device_text.h"
#include "foundation/byte_text.h"
#include "platform/code_page.h"
#include "platform/scope.h"

namespace tovex
{
namespace
{

constexpr int HexText = 1;

} // namespace

int UpdateWare(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::UpdateWare)
                            .Word(GetWareCode(printer))
                            .Amount(GetPrice(printer))
                            .Byte(GetDepartment(printer))
                            .Data(GetTaxes(printer))
                            .Data(GetPrintString(printer)));
}

int ReadWare(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::ReadWare).Word(GetWareCode(printer)));
}

int RemoveWare(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::RemoveWare).Word(GetWareCode(printer)));
}

Bytes DecodeString(const TFiscalPrinter& printer, ByteView text)
{
    return printer.BinaryConversion == HexText ? HexToStr(FromAnsi(text)) : ToBytes(text);
}

Bytes EncodeString(const TFiscalPrinter& printer, ByteView data)
{
    return printer.BinaryConversion == HexText ? ToAnsi(StrToHex(data)) : ToBytes(data);
}

int ExchangeBytes(TFiscalPrinter& printer)
{
    // The answer is not to be taken for that of an earlier service command.
    printer.FECode = 0;
    if (printer.TransferBytes.empty())
    {
        printer.ClearResult();
        const int result = printer.Run([](TFiscalPrinter& self) {
            const TFiscalPrinter::Lock lock(self);
            self.GetDriver().Sync();
            return DriverCode::Success;
        });
        printer.TransferBytes.clear();
        return result;
    }
    const ScopedValue raw(printer.RawExchange, true);
    const int result = printer.Send(DecodeString(printer, printer.TransferBytes));
    if (result == DriverCode::Success)
        printer.TransferBytes = EncodeString(printer, printer.RxData);
    return result;
}

int DozeOilCheck(TFiscalPrinter& printer)
{
    return printer.NotSupported();
}

int OilSale(TFiscalPrinter& printer)
{
    return printer.NotSupported();
}

int SummOilCheck(TFiscalPrinter& printer)
{
    return printer.NotSupported();
}

int LaunchRK(TFiscalPrinter& printer)
{
    return printer.NotSupported();
}

int StopRK(TFiscalPrinter& printer)
{
    return printer.NotSupported();
}

int ResetRK(TFiscalPrinter& printer)
{
    return printer.NotSupported();
}

int ResetAllTRK(TFiscalPrinter& printer)
{
    return printer.NotSupported();
}

int GetRKStatus(TFiscalPrinter& printer)
{
    return printer.NotSupported();
}

int SetRKParameters(TFiscalPrinter& printer)
{
    return printer.NotSupported();
}

int SetDozeInMilliliters(TFiscalPrinter& printer)
{
    return printer.NotSupported();
}

int SetDozeInMoney(TFiscalPrinter& printer)
{
    return printer.NotSupported();
}

int GetLiterSumCounter(TFiscalPrinter& printer)
{
    return printer.NotSupported();
}

} // namespace tovex
