#include "engine/operations/online_payment.h"

#include "engine/arguments.h"
#include "engine/device_text.h"
#include "engine/fiscal_printer.h"

namespace tovex
{
namespace
{

constexpr std::size_t LongestPaymentId = 255;

int GetOPSystem(const TDriverState& s)
{
    return CheckByteProp(s.OPSystem, L"OPSystem");
}

int GetOPTransactionType(const TDriverState& s)
{
    return CheckByteProp(s.OPTransactionType, L"OPTransactionType");
}

int GetOPBarcodeType(const TDriverState& s)
{
    return CheckByteProp(s.OPBarcodeInputType, L"OPBarcodeInputType");
}

int GetOPRequisiteNumber(const TDriverState& s)
{
    return CheckByteProp(s.OPRequisiteNumber, L"OPRequisiteNumber");
}

// Cut to its longest, and ended by a zero byte.
Bytes PaymentId(const TFiscalPrinter& printer)
{
    Bytes id = StrToDevice(printer, std::wstring_view(printer.OPIdPayment).substr(0, LongestPaymentId));
    id.push_back(0);
    return id;
}

} // namespace

int OnlinePay(TFiscalPrinter& printer)
{
    return printer.Send(printer.BareCommand(Cmd::OnlinePay)
                            .Byte(GetOPSystem(printer))
                            .Byte(GetOPTransactionType(printer))
                            .Byte(GetOPBarcodeType(printer))
                            .Amount(GetSumm1(printer))
                            .Payload(PaymentId(printer), L"OPIdPayment"));
}

int OPGetLastStatus(TFiscalPrinter& printer)
{
    return printer.Send(printer.BareCommand(Cmd::OPGetLastStatus));
}

int OPGetLastRequisite(TFiscalPrinter& printer)
{
    return printer.Send(printer.BareCommand(Cmd::OPGetLastRequisite).Byte(GetOPRequisiteNumber(printer)));
}

int GenerateMonoToken(TFiscalPrinter& printer)
{
    return printer.Send(printer.BareCommand(Cmd::GenerateMonoToken));
}

} // namespace tovex
