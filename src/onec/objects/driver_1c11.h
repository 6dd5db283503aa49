// The driver object of 1C's fiscal-registrar interface 1.1: interface 1.0 with its settings taken one by one through
// SetParameter in place of values arrays, a settings description for 1C's form, an empty list of additional actions,
// the line length and barcodes.
//
// The settings live in the selected device: until the first Open that is the device that the object made first, after
// it the opened one; after a Close the next SetParameter starts a new device with empty settings.
#pragma once

#include "onec/objects/additional_actions.h"
#include "onec/objects/driver_1c.h"
#include "onec/objects/param_list.h"

namespace tovex
{

class TDriver1Cst11 : public TDriver1Cst
{
public:
    TDriver1Cst11();

    // Always true.
    bool GetParameters(std::wstring& tableParameters) const;
    bool SetParameter(std::wstring_view name, const Variant& value);
    bool Open(std::wstring& deviceID);
    bool DeviceTest(std::wstring& description, std::wstring& demoModeIsActivated);
    bool GetAdditionalActions(std::wstring& tableActions);
    bool DoAdditionalAction(std::wstring_view actionName);
    bool GetLineLength(std::wstring_view deviceID, int& lineLength);
    bool PrintBarCode(std::wstring_view deviceID, std::wstring_view barcodeType, std::wstring_view barCode);

    const TParamList1C& ParamList() const { return FParamList; }

private:
    void CreateParamList();

    TLogger FLogger{L"TDriver1Cst11"};
    TAdditionalActions FAdditionalActions;
    TParamList1C FParamList;
};

} // namespace tovex
