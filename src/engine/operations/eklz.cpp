#include "engine/operations/eklz.h"

#include "engine/arguments.h"

namespace tovex
{
int ReadEKLZSessionTotal(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::ReadEKLZSessionTotal).Word(printer.SessionNumber));
}

int ReadEKLZDocumentOnKPK(TFiscalPrinter& printer)
{
    if (!ValidKPKNumber(printer))
        return printer.InvalidParam(L"KPKNumber");
    return printer.Send(printer.Command(Cmd::ReadEKLZDocumentOnKPK).DWord(printer.KPKNumber));
}

int EKLZJournalOnSessionNumber(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::EKLZJournalOnSessionNumber).Word(printer.SessionNumber));
}

int StopEKLZDocumentPrinting(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::StopEKLZDocumentPrinting);
}

int GetEKLZCode1Status(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::GetEKLZCode1Report);
}

int GetEKLZCode2Status(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::GetEKLZCode2Report);
}

} // namespace tovex
