/*
 * Reads and writes the exchange parameters of the device's ports and the values of its modem, and
 * moves the device to another protocol. That move chains the other operations over the protocol in
 * force, then disconnects and reads the metrics over the wanted one.
 */
#include "engine/operations/device_ports.h"

#include "engine/arguments.h"
#include "engine/operations/connection.h"
#include "engine/operations/connection_settings.h"
#include "engine/operations/status.h"
#include "foundation/exchange_params.h"
#include "platform/code_page.h"
#include "platform/scope.h"

#include <climits>

namespace tovex
{
namespace
{

constexpr int NetworkPort = 128;
constexpr int ShortestDeviceTimeout = 1000;
constexpr std::size_t MaxModemValueLength = 128;

CommandBuilder ModemCommand(TFiscalPrinter& printer, Cmd code)
{
    return printer.Command(code).Byte(CheckByteProp(printer.ParameterNumber, L"ParameterNumber"));
}

} // namespace

int GetExchangeParam(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::GetExchangeParam).Byte(printer.PortNumber));
}

int SetExchangeParam(TFiscalPrinter& printer)
{
    const ScopedValue suspended(printer.OFDExchangeSuspended, true);
    TConnectionParams& params = printer.ConnectionParams;
    const Byte timeout = TimeoutToByte(CheckIntProp(params.Timeout, ShortestDeviceTimeout, INT_MAX, L"Timeout"));
    // The time-out is sent as one byte, so the setting takes the value which that byte stands for
    // and both sides agree.
    params.Timeout = ByteToTimeout(timeout);

    CommandBuilder command = printer.Command(Cmd::SetExchangeParam).Byte(printer.PortNumber);
    // The network port takes an encoded TCP port and a 0 where the other ports take a rate index
    // and the time-out.
    if (printer.PortNumber == NetworkPort)
        return printer.Send(command.Byte(EncodeTCPPort(params.TCPPort)).Byte(0));
    return printer.Send(command.Byte(Get_BaudRate(printer)).Byte(timeout));
}

int ChangeProtocol(TFiscalPrinter& printer)
{
    TConnectionParams& params = printer.ConnectionParams;
    // The steps below must still use the current protocol. If one of them fails, ProtocolType
    // stays at it.
    const int wanted = std::exchange(params.ProtocolType, printer.CurrentProtocolType);
    {
        // Writing the exchange parameters back makes the device listen for either protocol again.
        const ScopedValue timeout(params.Timeout);
        const ScopedValue port(params.TCPPort);
        for (const auto step : {GetECRStatus, GetExchangeParam, SetExchangeParam})
            if (const int result = step(printer))
                return result;
        params.ProtocolType = wanted;
        Disconnect(printer);
    }
    // Runs after the scope has ended, and so with the host's own time-out and TCP port.
    return GetDeviceMetrics(printer);
}

int ReadModemParameter(TFiscalPrinter& printer)
{
    return printer.Send(ModemCommand(printer, Cmd::ReadModemParameter));
}

int WriteModemParameter(TFiscalPrinter& printer)
{
    // The limit applies to the text after its conversion to the ANSI code page.
    return printer.Send(
        ModemCommand(printer, Cmd::WriteModemParameter)
            .Data(CheckStrProp(ToAnsi(printer.ParameterValue), 0, MaxModemValueLength, L"ParameterValue")));
}

} // namespace tovex
