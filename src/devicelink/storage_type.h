// Where the settings are kept: 0 for the machine, any other value for the user. The choice is one for the process, and
// lives in "Tovex.xml" so that it is known before the registry is read.
#pragma once

#include "platform/registry.h"

namespace tovex
{

// The first call of the process reads the file.
int GetStorageType();
void SetStorageType(int storageType);

// Does not read the file: until the type is known, the root is the user's.
RegistryRoot GetStorageRoot();

// The file alone. Failures are logged, and reading then gives the default.
int LoadStorageType();
void SaveStorageType(int storageType);

} // namespace tovex
