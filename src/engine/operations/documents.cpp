#include "engine/operations/documents.h"

#include "engine/arguments.h"

namespace tovex
{

int FinishDocument(TFiscalPrinter& printer)
{
    return printer.Send(
        printer.Command(Cmd::FinishDocument).Byte(CheckByteProp(printer.FinishDocumentMode, L"FinishDocumentMode")));
}

} // namespace tovex
