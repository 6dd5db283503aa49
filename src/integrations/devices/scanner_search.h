// Finds the serial port on which a marking-code scanner answers: every port of the system is asked at once, and the
// first in port-number order that answered wins, not the quickest.
#pragma once

#include "integrations/devices/merkan_scanner.h"

#include <optional>

namespace tovex
{

struct FoundScanner
{
    int ComNumber = 0;
    TMerkanDeviceInfoRec DeviceInfo;
};

// Returns once every port's query has ended: for a silent port, after the scanner's read time-out.
std::optional<FoundScanner> SearchScanner();

} // namespace tovex
