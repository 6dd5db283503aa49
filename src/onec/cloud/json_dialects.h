// The two layouts in which the cloud service is sent JSON. Both are on one line, with the members in their order.
#pragma once

#include "foundation/json.h"

namespace tovex
{

enum class JsonDialect
{
    // A blank after each colon, letters as they are, six decimals in a "quantity" and two in any other fraction.
    Interface22,
    // No blanks, nothing but ASCII, an escaped "/", and numbers in their shortest form.
    Interface3,
};

std::wstring WriteJson(const Json& json, JsonDialect dialect);

} // namespace tovex
