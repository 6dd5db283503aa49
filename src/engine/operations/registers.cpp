#include "engine/operations/registers.h"

#include "engine/arguments.h"
#include "engine/models/model_params.h"
#include "engine/models/printer_model.h"

namespace tovex
{
namespace
{

// What a host shows beside a register's total: never a failure.
std::wstring RegisterLabel(TFiscalPrinter& printer, ModelParam kind, std::wstring (TPrinterModel::*name)(int) const)
{
    try
    {
        if (ModelParamText(RegisterParam(kind, printer.RegisterNumber)))
            return (printer.GetPrinterModel().*name)(printer.RegisterNumber);
    }
    catch (const std::exception&)
    {
    }
    return L"?";
}

} // namespace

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
    return RegisterLabel(printer, ModelParam::CashRegNumber, &TPrinterModel::GetCashRegName);
}

std::wstring Get_NameCashRegEx(TFiscalPrinter& printer)
{
    return printer.CurrentModel().GetCashRegNameEx(printer.RegisterNumber);
}

std::wstring Get_NameOperationReg(TFiscalPrinter& printer)
{
    return RegisterLabel(printer, ModelParam::OperRegNumber, &TPrinterModel::GetOperRegName);
}

} // namespace tovex
