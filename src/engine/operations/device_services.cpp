#include "engine/operations/device_services.h"

#include "engine/arguments.h"

namespace tovex
{

int JournalOperation(TFiscalPrinter& printer)
{
    return printer.Send(
        printer.Command(Cmd::JournalOperation).Byte(CheckIntProp(printer.OperationType, 0, 1, L"OperationType")));
}

int InitEEPROM(TFiscalPrinter& printer)
{
    return printer.Send(printer.BareCommand(Cmd::InitEEPROM));
}

} // namespace tovex
