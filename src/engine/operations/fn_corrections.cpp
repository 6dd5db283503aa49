#include "engine/operations/fn_corrections.h"

#include "engine/amounts.h"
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
    // Built first: an amount or a type that its field cannot hold opens no session.
    const CommandBuilder command =
        printer.Command(Cmd::FNBuildCorrectionReceipt).Amount(GetSumm1(printer)).Byte(GetCheckType(printer));
    if (const int result = SafeOpenSession(printer))
        return result;
    return SendAuth(printer, command);
}

int FNBuildCorrectionReceipt2(TFiscalPrinter& printer)
{
    // Every sum is encoded before anything is sent; the added taxes go only where the firmware takes them.
    CommandBuilder command = printer.Command(Cmd::FNBuildCorrectionReceipt2);
    command.Byte(printer.CorrectionType).Byte(printer.CalculationSign);
    for (int number = FirstPayment; number <= LastPayment; ++number)
        command.Amount(GetSumm(printer, number));
    command.Byte(printer.TaxType);
    std::vector<Bytes> addedTaxes;
    for (int number = FirstAddedTax; number <= LastAddedTax; ++number)
        addedTaxes.push_back(AmountToBin(printer, GetSumm(printer, number), CommandBuilder::AmountSize));

    if (const int result = SafeOpenSession(printer))
        return result;
    printer.Check(GetECRStatus(printer));
    if (HasLongClose(printer))
        for (const Bytes& tax : addedTaxes)
            command.Data(tax);
    return SendAuth(printer, command);
}

int FNOpenCheckCorrection(TFiscalPrinter& printer)
{
    // Checked before the session opens, so that a type that no byte holds opens nothing.
    const int checkType = GetCheckType(printer) | CorrectionFlag;
    if (const int result = SafeOpenSession(printer))
        return result;
    const int result = printer.Send(printer.Command(Cmd::OpenCheck).Byte(checkType));
    DrvOpenCheck(printer);
    return result;
}

} // namespace tovex
