// Receipts by the classic commands: their lines, discounts and charges, closing and cancelling, and cash paid in and
// out. The fiscal storage's own receipt commands are elsewhere.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// The lines. Sale, Buy and the returns open the shift first when AutoOpenSession asks for it; Sale2 does not. On a
// Brunvel device with UseWareCode on, a line names its ware by WareCode instead of a text.
int Sale(TFiscalPrinter& printer);
int Sale2(TFiscalPrinter& printer);
int Buy(TFiscalPrinter& printer);
int ReturnSale(TFiscalPrinter& printer);
int ReturnBuy(TFiscalPrinter& printer);
int Storno(TFiscalPrinter& printer);

// The same lines registered as one unit at the line's total, so that the device prints "name  1.500000 X 10.50"
// however it would round the product. Quantity, Price and StringForPrinting are as before afterwards.
int SaleEx(TFiscalPrinter& printer);
int BuyEx(TFiscalPrinter& printer);
int ReturnSaleEx(TFiscalPrinter& printer);
int ReturnBuyEx(TFiscalPrinter& printer);
int StornoEx(TFiscalPrinter& printer);

int OpenCheck(TFiscalPrinter& printer);
int Discount(TFiscalPrinter& printer);
int Charge(TFiscalPrinter& printer);
int StornoDiscount(TFiscalPrinter& printer);
int StornoCharge(TFiscalPrinter& printer);
// Into Summ1.
int CheckSubTotal(TFiscalPrinter& printer);

// Summ1 to Summ4 paid; CloseCheckEx takes Summ1 to Summ16. Both are authorised on a model that demands it.
int CloseCheck(TFiscalPrinter& printer);
int CloseCheckEx(TFiscalPrinter& printer);
int CloseCheckWithKPK(TFiscalPrinter& printer);
int CancelCheck(TFiscalPrinter& printer);
// Cancels a receipt that another cashier opened, trying the password of each cashier in the device's table.
int SysAdminCancelCheck(TFiscalPrinter& printer);

int CashIncome(TFiscalPrinter& printer);
int CashOutcome(TFiscalPrinter& printer);
int RepeatDocument(TFiscalPrinter& printer);
// After paper has run out and been put back.
int ContinuePrint(TFiscalPrinter& printer);
int ExcisableOperation(TFiscalPrinter& printer);

// Neither is offered.
int Correction(TFiscalPrinter& printer);
int CloseCheckWithResult(TFiscalPrinter& printer);

} // namespace tovex
