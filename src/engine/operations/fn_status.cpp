#include "engine/operations/fn_status.h"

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

} // namespace tovex
