/*
 * Wraps a new COM object in a DriverClient, and asks an object for its error text only when a code
 * is not 0.
 */
#include "typelib/driver.h"

#include "foundation/driver_error.h"
#include "platform/com.h"
#include "typelib/identifiers.h"

namespace tovex
{

DriverClient Tovex_create()
{
    return DriverClient(*CreateComObject<IUnknown>(CLSID_Tovex));
}

void DrvCheck(const DriverClient& driver, int code)
{
    if (code != 0)
        throw EDriverError(code, driver.Get_ResultCodeDescription());
}

} // namespace tovex
