// Asking the device how it is and what it is.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

int GetShortECRStatus(TFiscalPrinter& printer);
int GetECRStatus(TFiscalPrinter& printer);
int GetDeviceMetrics(TFiscalPrinter& printer);
int GetECRParams(TFiscalPrinter& printer);
int ReadErrorDescription(TFiscalPrinter& printer);

std::wstring Get_ECRModeDescription(TFiscalPrinter& printer);
std::wstring Get_ECRAdvancedModeDescription(TFiscalPrinter& printer);
std::wstring Get_DeviceCodeDescription(TFiscalPrinter& printer);
std::wstring Get_UCodePageText(TFiscalPrinter& printer);

} // namespace tovex
