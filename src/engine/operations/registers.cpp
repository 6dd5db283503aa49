#include "engine/operations/registers.h"

#include "engine/arguments.h"
#include "engine/models/printer_model.h"

namespace tovex
{

int GetCashReg(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::GetCashReg).Byte(GetRegisterNumber(printer)));
}

int GetCashRegEx(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::GetCashReg).Word(GetRegisterNumberEx(printer)));
}

int GetOperationReg(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::GetOperationReg).Byte(GetRegisterNumber(printer)));
}

int GetWareBaseCashRegs(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::GetWareBaseCashRegs).Word(GetWareCode(printer)));
}

std::wstring Get_NameCashReg(TFiscalPrinter& printer)
{
    return printer.CurrentModel().GetCashRegName(printer.RegisterNumber);
}

std::wstring Get_NameCashRegEx(TFiscalPrinter& printer)
{
    return printer.CurrentModel().GetCashRegNameEx(printer.RegisterNumber);
}

std::wstring Get_NameOperationReg(TFiscalPrinter& printer)
{
    return printer.CurrentModel().GetOperRegName(printer.RegisterNumber);
}

} // namespace tovex
