// Driving a main driver object from inside the library, as a host would.
//
// DriverClient has a function for every member of the table: driver.Set_Price(price), driver.Sale(),
// driver.Get_ResultCode(). A method returns its result code; a call that fails as a COM call raises EOleSysError.
#pragma once

#include "typelib/driver_client.h"

namespace tovex
{

// A new main driver object. COM must be initialised on the calling thread.
DriverClient Tovex_create();

// Raises EDriverError with the object's own result text unless the code is 0.
void DrvCheck(const DriverClient& driver, int code);

} // namespace tovex
