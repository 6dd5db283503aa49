// The proof, by challenge and response, that the host knows the device's key.
#pragma once

#include "support/simulator/device.h"

namespace tovex::sim
{

// On a device with a key, refuses a command that the last FF66h did not sign. A proof serves one command.
void RequireAuthorisation(Device& device, OctetView command);

} // namespace tovex::sim
