// The members through which a host lists the known models and reads the parameters of the connected one.
#pragma once

#include <string>

namespace tovex
{

class TFiscalPrinter;

// A line for each value of ModelIndex: automatic detection, then the models.
std::wstring Get_ModelNames(TFiscalPrinter& printer);
int Get_ModelsCount(TFiscalPrinter& printer);
int Get_ModelParamCount(TFiscalPrinter& printer);

// By ModelParamIndex.
int ReadModelParam(TFiscalPrinter& printer);

// By ModelParamNumber.
int ReadModelParamValue(TFiscalPrinter& printer);
int ReadModelParamDescription(TFiscalPrinter& printer);

} // namespace tovex
