#include "engine/operations/documents.h"

namespace tovex
{

int FinishDocument(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::FinishDocument).Byte(printer.FinishDocumentMode));
}

} // namespace tovex
