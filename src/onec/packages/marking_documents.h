// The documents in which 1C asks for the check of a marking code and is told the outcome.
#pragma once

#include "onec/packages/attribute_blocks.h"
#include "platform/bytes.h"

namespace tovex
{

struct TRequestKM
{
    std::wstring GUID;
    bool WaitForResult = false;
    Bytes MarkingCode;
    int PlannedStatus = 0;
    std::optional<double> Quantity;
    std::optional<int> MeasureOfQuantity;
    std::optional<TFractionalQuantity> FractionalQuantity;
    bool NotSendToServer = false;
};

TRequestKM ParseRequestKM(std::wstring_view xml);

std::wstring RequestKMResultToXML(bool checking, bool checkingResult);
// A negative result code is written as 0.
std::wstring ProcessingKMResultToXML(std::wstring_view guid, bool result, int resultCode, std::optional<int> statusInfo,
                                     int handleCode);

// A Boolean as 1C's documents spell it.
constexpr std::wstring_view To1Cbool(bool value)
{
    return value ? L"true" : L"false";
}

} // namespace tovex
