// The array in which 1C passes settings to interface 1.0: an automation object with the methods Get and Set.
#pragma once

#include "platform/com.h"

#include <vector>

namespace tovex::test
{

// It has just these elements; reading or writing any other fails.
Variant MakeValuesArray(std::vector<Variant> elements);

} // namespace tovex::test
