// Receipts on a register with a fiscal storage: items with their tags, discounts and charges, the close with every
// payment and tax sum, the Belarusian close, annulment, and the addresses that go into the open receipt.
#pragma once

#include "engine/fiscal_printer.h"

#include <string_view>

namespace tovex
{

// Taxes 1 to 6 are bits 0 to 5; taxes 7 to 10 are bits 0 to 3 with bit 7 set. Any other number sets none.
Byte TaxBits(int tax);

// FF46h, with the unit, the fraction and the marked item's status as tags of the item: before it on a Brunvel model,
// after it on the others.
int FNOperation(TFiscalPrinter& printer);
int FNOperationSendAdditionalTags(TFiscalPrinter& printer);
int FNDiscountOperation(TFiscalPrinter& printer);
int FNDiscountTaxOperation(TFiscalPrinter& printer);
int FNDiscountChargeRN(TFiscalPrinter& printer);

// FF45h; the long form with TaxValue7 to TaxValue10 where AddTaxesEnabled asks for it and the firmware has it.
int FNCloseCheckEx(TFiscalPrinter& printer);
// Whether closing and correction commands carry the added taxes: AddTaxesEnabled asks for them and the firmware has
// room for them.
bool HasLongClose(TFiscalPrinter& printer);
int CloseCheckBel(TFiscalPrinter& printer);
int Annulment(TFiscalPrinter& printer);
int AnnulmentRB(TFiscalPrinter& printer);

int FNSendCustomerEmail(TFiscalPrinter& printer);
int FNSendSenderEmail(TFiscalPrinter& printer);
int FNSendAutomatNumber(TFiscalPrinter& printer, std::wstring_view number);

int FNStorno(TFiscalPrinter& printer);

} // namespace tovex
