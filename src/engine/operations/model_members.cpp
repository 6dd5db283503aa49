#include "engine/operations/model_members.h"

#include "engine/fiscal_printer.h"
#include "engine/models/printer_model.h"
#include "foundation/driver_error.h"
#include "foundation/translation.h"
#include "platform/text.h"

namespace tovex
{

std::wstring Get_ModelNames(TFiscalPrinter& printer)
{
    return GetRes(L"Автоопределение").append(LineEnd).append(printer.GetModels().GetNames());
}

int Get_ModelsCount(TFiscalPrinter& printer)
{
    return printer.GetModels().GetCount();
}

int Get_ModelParamCount(TFiscalPrinter& printer)
{
    // Every model has as many, but like the other members this one fails without a device.
    printer.GetPrinterModel();
    return ModelParamTotal();
}

int ReadModelParam(TFiscalPrinter& printer)
{
    const TPrinterModel& model = printer.GetPrinterModel();
    const ModelParam id = ModelParamAt(printer.ModelParamIndex);
    printer.ModelParamNumber = static_cast<int>(id);
    printer.ModelParamValue = model.GetStrParamValue(id);
    printer.ModelParamDescription = ModelParamText(id).value();
    return printer.ClearResult();
}

int ReadModelParamValue(TFiscalPrinter& printer)
{
    const TPrinterModel& model = printer.GetPrinterModel();
    const auto id = static_cast<ModelParam>(printer.ModelParamNumber);
    if (id == ModelParam::ID || id == ModelParam::ModelID)
        printer.ModelParamValue = model.GetIntParamValue(id);
    else
        printer.ModelParamValue = model.GetStrParamValue(id);
    return printer.ClearResult();
}

int ReadModelParamDescription(TFiscalPrinter& printer)
{
    printer.GetPrinterModel();
    auto description = ModelParamText(static_cast<ModelParam>(printer.ModelParamNumber));
    if (!description)
        InvalidProp(Format(L"ModelParamNumber, %d", printer.ModelParamNumber));
    printer.ModelParamDescription = std::move(*description);
    return DriverCode::Success;
}

} // namespace tovex
