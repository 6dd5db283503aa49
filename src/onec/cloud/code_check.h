// The check of a marking code by the cloud service: the query, and what its fiscal storage and the marking system say.
#pragma once

#include "onec/packages/attribute_blocks.h"
#include "platform/bytes.h"

namespace tovex
{

struct TKMCheckQueryRec
{
    std::wstring Id;   // new for every query
    std::wstring GUID; // of 1C's request; not sent, but handed back in the result
    int PlannedStatus = 0;
    Bytes ItemCode;
    std::optional<int> QuantityMeasurementUnit;
    std::optional<double> Quantity;
    std::optional<TFractionalQuantity> FractionalQuantity;
};

// The answer of the marking system's operator.
struct TOIsmResponse
{
    std::optional<int> ResultCode;
    std::optional<int> ItemCodeType;
    std::optional<int> OismStatus;
    std::optional<int> ProcessingResults;
    std::optional<std::wstring> ItemId;
};

struct TKMCheckDocStatus
{
    std::wstring Id;
    std::wstring GUID;
    int FsCheckStatus = 0;
    int FsCheckStatusCause = 0;
    int FsItemCodeType = 0;
    int CheckResult = 0;
    int OismCheckResultCode = 0;
    std::optional<TOIsmResponse> OismResponse;
};

} // namespace tovex
