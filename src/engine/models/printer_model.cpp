#include "engine/models/printer_model.h"

#include "foundation/driver_error.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/text.h"

#include <algorithm>

namespace tovex
{

std::wstring TPrinterModel::GetStrParamValue(ModelParam id) const
{
    if (id == ModelParam::ID)
        return IntToStr(0);
    if (id == ModelParam::ModelID)
        return IntToStr(ModelID);
    if (id == ModelParam::Name)
        return Name;
    if (const auto found = FValues.find(id); found != FValues.end())
        return found->second;
    if (auto value = ModelParamDefault(id, FWording))
        return std::move(*value);
    RaiseError(DriverCode::InvalidProperty, Format(L"Invalid parameter ID, %d", id));
}

int TPrinterModel::GetIntParamValue(ModelParam id) const
{
    const std::wstring text = Trim(GetStrParamValue(id));
    if (const auto number = TryStrToInt(text))
        return *number;
    for (const bool flag : {false, true})
        if (SameText(text, BoolToStr(flag)))
            return flag;
    throw EConvertError(Format(L"Invalid value of model parameter %d, '%s'", id, text));
}

void TPrinterModel::SetStrParamValue(ModelParam id, std::wstring value)
{
    FValues[id] = std::move(value);
}

void TPrinterModel::SetIntParamValue(ModelParam id, int value)
{
    SetStrParamValue(id, IntToStr(value));
}

void TPrinterModel::SetBoolParamValue(ModelParam id, bool value)
{
    SetStrParamValue(id, BoolToStr(value));
    if (id == ModelParam::CapFN)
        RenameRegisters(value ? RegisterWording::FiscalStorage : RegisterWording::FiscalMemory);
}

void TPrinterModel::RenameRegisters(RegisterWording wording)
{
    FWording = wording;
    std::erase_if(FValues, [](const auto& value) { return HasTwoWordings(value.first); });
}

std::wstring TPrinterModel::GetOperRegName(int number) const
{
    return GetStrParamValue(RegisterParam(ModelParam::OperRegNumber, number));
}

std::wstring TPrinterModel::GetCashRegName(int number) const
{
    return GetStrParamValue(RegisterParam(ModelParam::CashRegNumber, number));
}

std::wstring TPrinterModel::GetCashRegNameEx(int number) const
{
    return GetStrParamValue(RegisterParam(ModelParam::CashRegNumberEx, number));
}

const TPrinterModel* TPrinterModels::ItemByModelID(int modelID) const
{
    const auto found = std::ranges::find(FModels, modelID, &TPrinterModel::ModelID);
    return found == FModels.end() ? nullptr : &*found;
}

std::wstring TPrinterModels::GetNames() const
{
    std::wstring names;
    for (const TPrinterModel& model : FModels)
        names.append(model.Name).append(LineEnd);
    return names;
}

void TPrinterModels::SortOnID()
{
    std::ranges::stable_sort(FModels, {}, &TPrinterModel::ModelID);
}

} // namespace tovex
