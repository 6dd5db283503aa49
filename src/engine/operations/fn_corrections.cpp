#include "engine/operations/fn_corrections.h"

#include "engine/arguments.h"
#include "engine/operations/authorization.h"
#include "engine/operations/connection.h"
#include "engine/operations/fn_receipts.h"
#include "engine/operations/fn_status.h"
#include "engine/operations/status.h"

#include <vector>

namespace tovex
{
namespace
{

constexpr int CorrectionFlag = 0x80;

// The payments of a correction, and the added taxes that only some firmware takes.
constexpr int FirstPayment = 1, LastPayment = 12;
constexpr int FirstAddedTax = 17, LastAddedTax = 20;

} // namespace

int FNBeginCorrectionReceipt(TFiscalPrinter& printer)
{
    if (const int result = SafeOpenSession(printer))
        return result;
    return printer.Send(Cmd::FNBeginCorrectionReceipt);
}

int FNBuildCorrectionReceipt(TFiscalPrinter& printer)
{
    const NamedAmount sum = GetSumm1(printer);
    if (const int result = SafeOpenSession(printer))
        return result;
    return SendAuth(printer, printer.Command(Cmd::FNBuildCorrectionReceipt).Amount(sum).Byte(printer.CheckType));
}

int FNBuildCorrectionReceipt2(TFiscalPrinter& printer)
{
    // Every sum is checked before anything is sent.
    std::vector<NamedAmount> payments, addedTaxes;
    for (int number = FirstPayment; number <= LastPayment; ++number)
        payments.push_back(GetSumm(printer, number));
    for (int number = FirstAddedTax; number <= LastAddedTax; ++number)
        addedTaxes.push_back(GetSumm(printer, number));
    if (const int result = SafeOpenSession(printer))
        return result;
    printer.Check(GetECRStatus(printer));

    CommandBuilder command = printer.Command(Cmd::FNBuildCorrectionReceipt2);
    command.Byte(printer.CorrectionType).Byte(printer.CalculationSign);
    for (const NamedAmount& payment : payments)
        command.Amount(payment);
    command.Byte(printer.TaxType);
    if (HasLongClose(printer))
        for (const NamedAmount& tax : addedTaxes)
            command.Amount(tax);
    return SendAuth(printer, command);
}

int FNOpenCheckCorrection(TFiscalPrinter& printer)
{
    const int checkType = printer.CheckType | CorrectionFlag;
    if (const int result = SafeOpenSession(printer))
        return result;
    const int result = printer.Send(printer.Command(Cmd::OpenCheck).Byte(checkType));
    DrvOpenCheck(printer);
    return result;
}

} // namespace tovex
