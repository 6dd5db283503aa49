// The device's clock, its decimal point, the service centre's password and the numbers by which it is registered.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// Money is counted in hundredths while PointPosition is on.
int SetPointPosition(TFiscalPrinter& printer);

// The time of day of Time; the date of Date, which the device takes only once ConfirmDate repeats it.
int SetTime(TFiscalPrinter& printer);
int SetDate(TFiscalPrinter& printer);
int ConfirmDate(TFiscalPrinter& printer);

int SetSCPassword(TFiscalPrinter& printer);

int SetSerialNumber(TFiscalPrinter& printer);
int SetLongSerialNumber(TFiscalPrinter& printer);
// Into RNM.
int GetLongSerialNumberAndLongRNM(TFiscalPrinter& printer);
int FiscalizationWithLongRNM(TFiscalPrinter& printer);

} // namespace tovex
