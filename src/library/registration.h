// The registry entries through which COM finds the library's classes and its type library.
#pragma once

#include "platform/registry.h"

namespace tovex
{

// For all users under LocalMachine, for one under CurrentUser. A failure raises and leaves what was written before it.
void RegisterLibrary(RegistryRoot root);

// Passes over what is not registered.
void UnregisterLibrary(RegistryRoot root);

} // namespace tovex
