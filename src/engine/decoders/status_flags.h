// The status bytes of a device, each stored whole and as the properties of its parts.
#pragma once

#include "engine/driver_state.h"

namespace tovex
{

class TPrinterModel;

void SetECRMode(TDriverState& driver, Byte mode);

// With AutoSensorValues on, a sensor that the model lacks reads as "all is well".
void SetECRFlags(TDriverState& driver, std::uint16_t flags, const TPrinterModel& model);

void SetFMFlags(TDriverState& driver, Byte flags);
void SetFMFlagsEx(TDriverState& driver, Byte flags);

} // namespace tovex
