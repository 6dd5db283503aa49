// The object through which COM creates instances of a class.
#pragma once

#include "platform/com.h"

#include <functional>

namespace tovex
{

// Every request makes a new object. None can be aggregated.
ComPtr<IClassFactory> MakeClassFactory(std::function<ComPtr<IUnknown>()> create);

} // namespace tovex
