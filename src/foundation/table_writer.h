// What the device-tables manager needs of a driver object: one selected cell, its value, and the table commands.
#pragma once

#include "foundation/driver_error.h"
#include "platform/date_time.h"

namespace tovex
{

class ITableWriter
{
public:
    virtual ~ITableWriter() = default;

    // Setters only store. GetTableStruct replaces the row and field numbers with the table's counts of them.
    virtual int Get_TableNumber() = 0;
    virtual void Set_TableNumber(int value) = 0;
    virtual int Get_FieldNumber() = 0;
    virtual void Set_FieldNumber(int value) = 0;
    virtual int Get_RowNumber() = 0;
    virtual void Set_RowNumber(int value) = 0;

    virtual int Get_ResultCode() = 0;
    virtual std::wstring Get_ResultCodeDescription() = 0;

    virtual std::wstring Get_TableName() = 0;
    virtual std::wstring Get_FieldName() = 0;
    virtual int Get_FieldSize() = 0;
    // True for a string field.
    virtual bool Get_FieldType() = 0;
    virtual int Get_MAXValueOfField() = 0;
    virtual int Get_MINValueOfField() = 0;

    // Two views of one value, so setting the text is enough for a field of either type.
    virtual int Get_ValueOfFieldInteger() = 0;
    virtual void Set_ValueOfFieldInteger(int value) = 0;
    virtual std::wstring Get_ValueOfFieldString() = 0;
    virtual void Set_ValueOfFieldString(std::wstring_view value) = 0;

    // Known after GetECRStatus and GetDeviceMetrics.
    virtual std::wstring Get_SerialNumber() = 0;
    virtual void Set_SerialNumber(std::wstring_view value) = 0;
    virtual DateTime Get_ECRSoftDate() = 0;
    virtual std::wstring Get_ECRSoftVersion() = 0;
    virtual int Get_ECRBuild() = 0;
    virtual std::wstring Get_UDescription() = 0;

    // These return result codes. Past the last table, GetTableStruct gives DeviceCode::TableNotDefined.
    virtual int ReadTable() = 0;
    virtual int WriteTable() = 0;
    virtual int GetTableStruct() = 0;
    virtual int InitTable() = 0;
    virtual int GetECRStatus() = 0;
    virtual int GetDeviceMetrics() = 0;
};

// Raises a failed result with the writer's own text for it.
inline void DrvCheck(ITableWriter& writer, int code)
{
    if (code != DriverCode::Success)
        RaiseError(code, writer.Get_ResultCodeDescription());
}

} // namespace tovex
