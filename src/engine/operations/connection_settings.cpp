/*
 * Reads and writes the connection settings that need more than plain access to a field. The checks
 * sit at different ends: the baud rate is checked when read and the protocol when written, while
 * unusable send and read counts are dropped or raised without an error. The computer name and IP
 * address change under the engine's lock, and each OFD switch is followed by a review of the
 * exchange.
 */
#include "engine/operations/connection_settings.h"

#include "engine/arguments.h"
#include "foundation/exchange_params.h"

namespace tovex
{

int Get_BaudRate(TFiscalPrinter& printer)
{
    // The value is an index into BaudRates, not a rate: 9600 can be stored, but fails here.
    return CheckIntProp(printer.ConnectionParams.BaudRate, 0, BaudRates.size() - 1, L"BaudRate");
}

void Set_BaudRate(TFiscalPrinter& printer, int value)
{
    printer.ConnectionParams.BaudRate = value;
}

int Get_ProtocolType(TFiscalPrinter& printer)
{
    return printer.ConnectionParams.ProtocolType;
}

void Set_ProtocolType(TFiscalPrinter& printer, int value)
{
    // The check comes before the assignment, so a refused value leaves the old protocol in place.
    printer.ConnectionParams.ProtocolType =
        CheckIntProp(value, ProtocolTypes::Standard, ProtocolTypes::Numbered, L"ProtocolType");
}

std::wstring Get_ComputerName(TFiscalPrinter& printer)
{
    return printer.ConnectionParams.ComputerName;
}

void Set_ComputerName(TFiscalPrinter& printer, std::wstring_view value)
{
    // Writing the same name again must not set ComputerNameChanged, or ServerConnect would drop
    // the driver connection for nothing.
    if (value == printer.ConnectionParams.ComputerName)
        return;
    const TFiscalPrinter::Lock lock(printer);
    printer.ConnectionParams.ComputerName = value;
    printer.ComputerNameChanged = true;
}

std::wstring Get_IPAddress(TFiscalPrinter& printer)
{
    // A PPP driver writes it when it is made, which the OFD thread may do too.
    const TFiscalPrinter::Lock lock(printer);
    return printer.ConnectionParams.IPAddress;
}

void Set_IPAddress(TFiscalPrinter& printer, std::wstring_view value)
{
    const TFiscalPrinter::Lock lock(printer);
    printer.ConnectionParams.IPAddress = value;
}

int Get_MaxCommandSendCount(TFiscalPrinter& printer)
{
    return printer.ConnectionParams.MaxCmdCount;
}

void Set_MaxCommandSendCount(TFiscalPrinter& printer, int value)
{
    if (value >= 1)
        printer.ConnectionParams.MaxCmdCount = value;
}

int Get_MaxAnswerReadCount(TFiscalPrinter& printer)
{
    return printer.ConnectionParams.MaxAnsCount;
}

void Set_MaxAnswerReadCount(TFiscalPrinter& printer, int value)
{
    printer.ConnectionParams.MaxAnsCount = std::max(value, 1);
}

int Get_CommandRetryCount(TFiscalPrinter& printer)
{
    return printer.CommandRetryCount;
}

void Set_CommandRetryCount(TFiscalPrinter& printer, int value)
{
    // The count is kept in two places that must agree; the getter reads only the engine's.
    printer.CommandRetryCount = printer.ConnectionParams.CommandRetryCount = value;
}

void Set_OFDEnabled(TFiscalPrinter& printer, bool value)
{
    printer.OFDEnabled = value;
    // Comes after the assignment, so that the review sees the new value.
    printer.ReviewOFDExchange();
}

void Set_AutoOFDExchange(TFiscalPrinter& printer, bool value)
{
    printer.AutoOFDExchange = value;
    printer.ReviewOFDExchange();
}

void Set_OFDExchangeSuspended(TFiscalPrinter& printer, bool value)
{
    printer.OFDExchangeSuspended = value;
    printer.ReviewOFDExchange();
}

} // namespace tovex
