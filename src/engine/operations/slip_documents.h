// Fiscal receipts on a slip document: a sheet that the operator puts into the slip printer. A receipt is built in the
// device's slip buffer element by element, then printed and ejected. Each element has a standard form, which uses the
// layout stored in the device, and a full form, which carries its layout: line, font, width and offset of each field.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

int OpenFiscalSlipDocument(TFiscalPrinter& printer);
int OpenStandardFiscalSlipDocument(TFiscalPrinter& printer);
int RegistrationOnSlipDocument(TFiscalPrinter& printer);
int StandardRegistrationOnSlipDocument(TFiscalPrinter& printer);
int DiscountOnSlipDocument(TFiscalPrinter& printer);
int ChargeOnSlipDocument(TFiscalPrinter& printer);
int StandardDiscountOnSlipDocument(TFiscalPrinter& printer);
int StandardChargeOnSlipDocument(TFiscalPrinter& printer);
int CloseCheckOnSlipDocument(TFiscalPrinter& printer);
int StandardCloseCheckOnSlipDocument(TFiscalPrinter& printer);

// The sheet's size, the alignment and the spacing of each line, from SlipStringIntervals.
int ConfigureSlipDocument(TFiscalPrinter& printer);
int ConfigureStandardSlipDocument(TFiscalPrinter& printer);
// As ConfigureSlipDocument, with one spacing for every line.
int ConfigureGeneralSlipDocument(TFiscalPrinter& printer);

// Text that is no part of the receipt, in line StringNumber of the slip buffer.
int FillSlipDocumentWithUnfiscalInfo(TFiscalPrinter& printer);
int ClearSlipDocumentBufferString(TFiscalPrinter& printer);
int ClearSlipDocumentBuffer(TFiscalPrinter& printer);
int PrintSlipDocument(TFiscalPrinter& printer);
int EjectSlipDocument(TFiscalPrinter& printer);

} // namespace tovex
