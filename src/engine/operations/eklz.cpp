#include "engine/operations/eklz.h"

#include "engine/arguments.h"

namespace tovex
{
namespace
{

constexpr int MaxKPKNumber = 99'999'999;

} // namespace

int ReadEKLZSessionTotal(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::ReadEKLZSessionTotal).Word(printer.SessionNumber));
}

int ReadEKLZDocumentOnKPK(TFiscalPrinter& printer)
{
    if (printer.KPKNumber < 0 || printer.KPKNumber > MaxKPKNumber)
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
