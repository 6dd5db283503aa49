#include "engine/operations/receipts.h"

namespace tovex
{

int CancelCheck(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::CancelCheck);
}

int ContinuePrint(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::ContinuePrint);
}

} // namespace tovex
