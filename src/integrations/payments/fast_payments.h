// Fast payments: the customer pays by a QR code that a payment link or the till's own cash-register link gives, and the
// host asks for the payment's state, cancels it or refunds it. No command goes to the register. Each member that has a
// service's answer writes only the properties whose fields the answer holds.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// The login to the service: TolMarParamName is "sbp.Login", "sbp.Password" or "sbp.INN". The password reads back as
// asterisks.
int TolMarSetParam(TFiscalPrinter& printer);
int TolMarReadParam(TFiscalPrinter& printer);

// Of Summ1, in a new payment whose link goes to BarCode; with TolMarUseQRDisplay the customer's display shows it.
int TolMarCreatePayData(TFiscalPrinter& printer);
// The same on the cash-register link TolMarCashRegisterCode, which the display shows instead.
int TolMarCreatePayDataByCode(TFiscalPrinter& printer);
// Of TolMarClientPaymentID.
int TolMarGetPayStatus(TFiscalPrinter& printer);
int TolMarCancel(TFiscalPrinter& printer);
// Of Summ1 of the payment TolMarServerPaymentID. It does not log in again, but uses the token of the last member that
// did.
int TolMarRefund(TFiscalPrinter& printer);
// Into TolMarCashRegisterCode.
int TolMarCreateCashRegisterCode(TFiscalPrinter& printer);

// Has no dialog.
int ShowPayParams(TFiscalPrinter& printer);

} // namespace tovex
