#include "engine/operations/vat20_receipts.h"

#include "engine/arguments.h"
#include "engine/operations/connection.h"
#include "engine/operations/fn_status.h"
#include "engine/operations/session_opening.h"
#include "foundation/binary.h"

namespace tovex
{
namespace
{

constexpr int RegionalTable = 17;
constexpr int Vat20Field = 69;
constexpr int CorrectionBit = 7; // of the receipt type

int OpenAtVat20(TFiscalPrinter& printer, int receiptType)
{
    if (const int result = SafeOpenSession(printer))
        return result;
    try
    {
        WriteTableInt(printer, CorrectTableNumber(printer, RegionalTable), 1, Vat20Field, 1);
    }
    catch (const EDriverError& error)
    {
        // A device whose table lacks the field answers so, and the receipt is opened all the same.
        if (error.ErrorCode() != DeviceCode::InvalidParameters)
            throw;
    }
    const int result = printer.Send(printer.Command(Cmd::OpenCheck).Byte(receiptType));
    DrvOpenCheck(printer);
    return result;
}

} // namespace

int OpenCheckNDS20(TFiscalPrinter& printer)
{
    return OpenAtVat20(printer, GetCheckType(printer));
}

int FNOpenCheckCorrectionNDS20(TFiscalPrinter& printer)
{
    int receiptType = GetCheckType(printer);
    SetBit(receiptType, CorrectionBit);
    return OpenAtVat20(printer, receiptType);
}

} // namespace tovex
