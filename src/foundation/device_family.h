// What the driver knows of a device from its type and model numbers alone.
#pragma once

namespace tovex
{

// The system administrator's password with which devices leave the factory; the default of the password settings.
inline constexpr int FactoryAdminPassword = 30;
// The first operator's.
inline constexpr int FactoryOperatorPassword = 1;

// A device family, 1 to 28. Families are known by number only.
using TDeviceModel = int;
inline constexpr TDeviceModel dmUnknown = 0;

// From the bytes of the device-type answer.
TDeviceModel MetricsToModel(int model, int majorType, int minorType, int majorProtocolVersion,
                            int minorProtocolVersion);

// The characters in a printed line.
int ModelToDataSize(TDeviceModel family);

// Whether a number of the model list belongs to the second line of models, which differ in tables and firmware.
bool IsModelType2(int modelId);

// The characters of a line of the default font of a model of the list, for a device that cannot tell.
int DefaultPrintWidth(int modelId);

} // namespace tovex
