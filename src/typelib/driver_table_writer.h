// A main driver object as the device-tables manager sees it. Every call is logged like a host's.
#pragma once

#include "foundation/table_writer.h"
#include "typelib/driver.h"

namespace tovex
{

class DriverTableWriter final : public ITableWriter
{
public:
    explicit DriverTableWriter(DriverClient driver) : FDriver(std::move(driver)) {}

    int Get_TableNumber() override { return FDriver.Get_TableNumber(); }
    void Set_TableNumber(int value) override { FDriver.Set_TableNumber(value); }
    int Get_FieldNumber() override { return FDriver.Get_FieldNumber(); }
    void Set_FieldNumber(int value) override { FDriver.Set_FieldNumber(value); }
    int Get_RowNumber() override { return FDriver.Get_RowNumber(); }
    void Set_RowNumber(int value) override { FDriver.Set_RowNumber(value); }
    int Get_ResultCode() override { return FDriver.Get_ResultCode(); }
    std::wstring Get_ResultCodeDescription() override { return FDriver.Get_ResultCodeDescription(); }
    std::wstring Get_TableName() override { return FDriver.Get_TableName(); }
    std::wstring Get_FieldName() override { return FDriver.Get_FieldName(); }
    int Get_FieldSize() override { return FDriver.Get_FieldSize(); }
    bool Get_FieldType() override { return FDriver.Get_FieldType(); }
    int Get_MAXValueOfField() override { return FDriver.Get_MAXValueOfField(); }
    int Get_MINValueOfField() override { return FDriver.Get_MINValueOfField(); }
    int Get_ValueOfFieldInteger() override { return FDriver.Get_ValueOfFieldInteger(); }
    void Set_ValueOfFieldInteger(int value) override { FDriver.Set_ValueOfFieldInteger(value); }
    std::wstring Get_ValueOfFieldString() override { return FDriver.Get_ValueOfFieldString(); }
    void Set_ValueOfFieldString(std::wstring_view value) override { FDriver.Set_ValueOfFieldString(value); }
    std::wstring Get_SerialNumber() override { return FDriver.Get_SerialNumber(); }
    void Set_SerialNumber(std::wstring_view value) override { FDriver.Set_SerialNumber(value); }
    DateTime Get_ECRSoftDate() override { return FDriver.Get_ECRSoftDate(); }
    std::wstring Get_ECRSoftVersion() override { return FDriver.Get_ECRSoftVersion(); }
    int Get_ECRBuild() override { return FDriver.Get_ECRBuild(); }
    std::wstring Get_UDescription() override { return FDriver.Get_UDescription(); }
    int ReadTable() override { return FDriver.ReadTable(); }
    int WriteTable() override { return FDriver.WriteTable(); }
    int GetTableStruct() override { return FDriver.GetTableStruct(); }
    int InitTable() override { return FDriver.InitTable(); }
    int GetECRStatus() override { return FDriver.GetECRStatus(); }
    int GetDeviceMetrics() override { return FDriver.GetDeviceMetrics(); }

private:
    DriverClient FDriver;
};

} // namespace tovex
