#include "engine/operations/plain_transfer.h"

namespace tovex
{
namespace
{

// The sub-code of FEh that the answer is decoded by.
int SendService(TFiscalPrinter& printer, Cmd code)
{
    printer.FECode = static_cast<int>(code) & 0xFF;
    return printer.Send(printer.BareCommand(code));
}

} // namespace

int PlainTransferEnable(TFiscalPrinter& printer)
{
    return SendService(printer, Cmd::PlainTransferEnable);
}

int PlainTransferDisable(TFiscalPrinter& printer)
{
    return SendService(printer, Cmd::PlainTransferDisable);
}

} // namespace tovex
