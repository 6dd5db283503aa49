// What the driver knows about one kind of cash register: its capabilities, limits and register names.
#pragma once

#include "engine/models/model_params.h"

#include <map>
#include <string>
#include <vector>

namespace tovex
{

// Every value is a text, as hosts and "Models.xml" have it. A number that names no parameter raises result -9; a text
// that is not of the type asked for raises EConvertError.
class TPrinterModel
{
public:
    // With the default of every parameter.
    TPrinterModel() = default;
    TPrinterModel(int modelID, std::wstring name) : ModelID(modelID), Name(std::move(name)) {}

    int ModelID = 0; // as the device reports it
    std::wstring Name;

    std::wstring GetStrParamValue(ModelParam id) const;
    int GetIntParamValue(ModelParam id) const;
    bool GetBoolParamValue(ModelParam id) const { return GetIntParamValue(id) != 0; }

    // These take the parameters of the catalogue. Setting CapFN as a Boolean also gives the registers that wording.
    void SetStrParamValue(ModelParam id, std::wstring value);
    void SetIntParamValue(ModelParam id, int value);
    void SetBoolParamValue(ModelParam id, bool value);

    std::wstring GetOperRegName(int number) const;
    std::wstring GetCashRegName(int number) const;
    std::wstring GetCashRegNameEx(int number) const;

    bool GetCapCashDrawerAsPresenter() const { return GetBoolParamValue(ModelParam::CapCashDrawerAsPresenter); }
    bool GetSwapLineBytes() const { return GetBoolParamValue(ModelParam::SwapLineBytes); }
    bool GetCapBrunvel() const { return GetBoolParamValue(ModelParam::CapBrunvel); }
    bool GetCapInnLeadingZeros() const { return GetBoolParamValue(ModelParam::CapInnLeadingZeros); }
    bool GetCapRnmLeadingZeros() const { return GetBoolParamValue(ModelParam::CapRnmLeadingZeros); }
    bool GetCapLastPrintResult() const { return GetBoolParamValue(ModelParam::CapLastPrintResult); }
    bool GetCapLoadBlockGraphics() const { return GetBoolParamValue(ModelParam::CapLoadBlockGraphics); }
    bool GetCapErrorDescription() const { return GetBoolParamValue(ModelParam::CapErrorDescription); }
    bool GetCapPrintFlagsGraphics() const { return GetBoolParamValue(ModelParam::CapPrintFlagsGraphics); }
    bool GetCapSKNO() const { return GetBoolParamValue(ModelParam::CapSKNO); }
    bool GetCap2DBarcode() const { return GetBoolParamValue(ModelParam::Cap2DBarcode); }
    bool GetCapGraphics512() const { return GetBoolParamValue(ModelParam::CapGraphics512); }
    bool GetCapFN() const { return GetBoolParamValue(ModelParam::CapFN); }
    bool GetCapAuthorization() const { return GetBoolParamValue(ModelParam::CapAuthorization); }

    int GetFirstDrawLine() const { return GetIntParamValue(ModelParam::FirstDrawLine); }
    int GetInnDigitCount() const { return GetIntParamValue(ModelParam::InnDigitCount); }
    int GetRnmDigitCount() const { return GetIntParamValue(ModelParam::RnmDigitCount); }
    int GetLongSerialDigitCount() const { return GetIntParamValue(ModelParam::LongSerialDigitCount); }
    int GetMaxCmdLength() const { return GetIntParamValue(ModelParam::MaxCmdLength); }
    int GetMaxLineWidth() const { return GetIntParamValue(ModelParam::MaxLineWidth); }
    int GetMaxLineWidth512() const { return GetIntParamValue(ModelParam::MaxLineWidth512); }
    int GetMaxLineCount512() const { return GetIntParamValue(ModelParam::MaxLineCount512); }
    int GetFSTableNumber() const { return GetIntParamValue(ModelParam::FSTableNumber); }
    int GetOFDTableNumber() const { return GetIntParamValue(ModelParam::OFDTableNumber); }

private:
    void RenameRegisters(RegisterWording wording);

    std::map<ModelParam, std::wstring> FValues; // those that were set
    RegisterWording FWording = RegisterWording::FiscalStorage;
};

class TPrinterModels
{
public:
    int GetCount() const { return static_cast<int>(FModels.size()); }
    bool ValidIndex(int index) const { return index >= 0 && index < GetCount(); }
    const TPrinterModel& GetItem(int index) const { return FModels.at(index); }

    // The first with that number, or null.
    const TPrinterModel* ItemByModelID(int modelID) const;

    // Each name is followed by a line end.
    std::wstring GetNames() const;

    // The reference lasts until the list next changes.
    TPrinterModel& Add() { return FModels.emplace_back(); }
    void SortOnID();

private:
    std::vector<TPrinterModel> FModels;
};

} // namespace tovex
