// The payment module that some devices have built in: a payment by a payment system's code, and what the last one
// left behind. None of these commands carries a password.
#pragma once

namespace tovex
{

class TFiscalPrinter;

// FF50h with OPSystem, OPTransactionType, OPBarcodeInputType, Summ1 and the first 255 characters of OPIdPayment;
// an identifier that the protocol in use cannot frame is refused as a bad OPIdPayment.
int OnlinePay(TFiscalPrinter& printer);
// FF51h: OPSystem, OPTransactionType, Summ1, OPTransactionStatus and OPIdPayment of the last payment.
int OPGetLastStatus(TFiscalPrinter& printer);
// FF52h: OPRequisiteValue, the requisite OPRequisiteNumber of the last payment.
int OPGetLastRequisite(TFiscalPrinter& printer);
// FF53h: Token.
int GenerateMonoToken(TFiscalPrinter& printer);

} // namespace tovex
