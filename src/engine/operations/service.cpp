#include "engine/operations/service.h"

#include "engine/arguments.h"
#include "engine/operations/status.h"

namespace tovex
{
namespace
{

constexpr Byte Open = 1;
constexpr Byte Close = 0;
constexpr Byte Keep = 1;
constexpr Byte Push = 0;

} // namespace

int SessionGetEcrStatus(TFiscalPrinter& printer)
{
    printer.ClearResult();
    return printer.ECRStatusRead ? DriverCode::Success : GetECRStatus(printer);
}

int Beep(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::Beep);
}

int Test(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::Test).Byte(GetRunningPeriod(printer)));
}

int InterruptTest(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::InterruptTest);
}

int OpenDrawer(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::OpenDrawer).Byte(GetDrawerNumber(printer)));
}

int PresenterKeep(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::OutputReceipt).Byte(Keep));
}

int PresenterPush(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::OutputReceipt).Byte(Push));
}

int OpenScreen(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::ControlScreen).Byte(Open));
}

int CloseScreen(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::ControlScreen).Byte(Close));
}

int ResetSettings(TFiscalPrinter& printer)
{
    return printer.Send(printer.BareCommand(Cmd::ResetSettings));
}

int DampRequest(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::DampRequest).Byte(GetDeviceCode(printer)));
}

int GetData(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::GetData);
}

int InterruptDataStream(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::InterruptDataStream);
}

} // namespace tovex
