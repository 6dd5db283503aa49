#include "engine/operations/fn_status.h"

#include "engine/amounts.h"
#include "platform/scope.h"

namespace tovex
{

int FNGetStatus(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNGetStatus);
}

int FNCancelDocument(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNCancelDocument);
}

int FNGetSerial(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNGetSerial);
}

int FNGetExpirationTime(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNGetExpirationTime);
}

int FNFindDocument(TFiscalPrinter& printer)
{
    {
        // Learning the factor may ask the device, whose answer carries a document number of its own.
        const ScopedValue document(printer.DocumentNumber);
        GetSummFactor(printer);
    }
    return printer.Send(printer.Command(Cmd::FNFindDocument).DWord(printer.DocumentNumber));
}

int FNGetOFDTicketByDocNumber(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::FNGetOFDTicketByDocNumber).DWord(printer.DocumentNumber));
}

} // namespace tovex
