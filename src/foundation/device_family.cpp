#include "foundation/device_family.h"

#include "foundation/log_file.h"

#include <algorithm>

namespace tovex
{
namespace
{

constexpr int UsualLineLength = 40;

struct FamilyInfo
{
    TDeviceModel Family;
    int MajorType;
    int Model;
    int LineLength;
};

constexpr FamilyInfo Families[] = {
    {1, 0, 0, 36},    {2, 0, 0, 36},    {3, 0, 1, 36},   {4, 0, 2, 24},   {5, 0, 3, 20},    {6, 0, 4, 36},
    {7, 0, 5, 40},    {8, 0, 11, 40},   {9, 0, 6, 32},   {10, 0, 7, 50},  {11, 0, 14, 50},  {12, 0, 8, 36},
    {13, 0, 9, 48},   {14, 0, 12, 40},  {15, 0, 10, 40}, {16, 5, 0, 40},  {17, 0, 250, 48}, {18, 0, 252, 32},
    {19, 0, 249, 40}, {20, 0, 248, 40}, {21, 0, 20, 40}, {22, 0, 19, 19}, {23, 0, 21, 21},  {24, 0, 22, 22},
    {25, 0, 23, 23},  {26, 0, 24, 24},  {27, 0, 25, 25}, {28, 0, 26, 26},
};

constexpr int Type2Models[] = {16, 19, 20, 21, 27, 28, 29, 30, 32, 33, 34, 35, 36, 38, 39, 40, 41, 42, 45, 46};

} // namespace

TDeviceModel MetricsToModel(int model, int majorType, int minorType, int majorProtocolVersion, int minorProtocolVersion)
{
    const auto* row = std::ranges::find_if(
        Families, [&](const FamilyInfo& info) { return info.MajorType == majorType && info.Model == model; });
    if (minorType != 0 || row == std::end(Families))
        return dmUnknown;
    // Families 1 and 2 differ only in their protocol.
    return row->Family == 1 && majorProtocolVersion == 1 && minorProtocolVersion >= 4 ? 2 : row->Family;
}

int ModelToDataSize(TDeviceModel family)
{
    const auto* row = std::ranges::find(Families, family, &FamilyInfo::Family);
    return row == std::end(Families) ? UsualLineLength : row->LineLength;
}

bool IsModelType2(int modelId)
{
    const bool result = std::ranges::binary_search(Type2Models, modelId);
    GlobalLogger().Debug(L"IsModelType2 %d %s", modelId, result);
    return result;
}

int DefaultPrintWidth(int modelId)
{
    switch (modelId)
    {
    case 0:
    case 1:
    case 4:
    case 8:
        return 36;
    case 6:
        return 32;
    case 7:
    case 14:
        return 50;
    case 9:
        return 48;
    default:
        return 40;
    }
}

} // namespace tovex
