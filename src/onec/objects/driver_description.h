// What interface 3.x tells 1C about the driver in its "DriverDescription" document: the name, the kind of
// equipment, the versions, and where the log is. The versions and the log come from main driver objects made for
// the purpose, so they show the library's stored settings, not those of any one driver object.
#pragma once

#include "foundation/logger.h"

#include <string>

namespace tovex
{

// GetDescription of the driver object of interface 3.x, which logs through its own logger. Always true: a failure
// raises and is recorded nowhere.
bool DescribeDriver(const TLogger& logger, int formatVersion, std::wstring& driverDescription);

// The format version chooses the interface in the name: "3.2" below 34, "4.4" from it. A main driver object that
// cannot be made, or a property that cannot be read, raises.
std::wstring GetDriverDescription(int formatVersion);

// Each makes a main driver object of its own and releases it.
std::wstring GetDriverVersion();
// The folder of the log file, up to its last delimiter; whether the log is on goes to the argument.
std::wstring GetLogState(bool& logIsEnabled);

} // namespace tovex
