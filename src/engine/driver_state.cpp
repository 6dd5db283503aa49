#include "engine/driver_state.h"

namespace tovex
{

int Get_Password(const TDriverState& driver)
{
    return driver.ReportedPassword.value_or(driver.Password);
}

void Set_Password(TDriverState& driver, int value)
{
    driver.Password = value;
    driver.ReportedPassword.reset();
}

int Get_SlipStringInterval(const TDriverState& driver)
{
    return driver.SlipStringInterval;
}

void Set_SlipStringInterval(TDriverState& driver, int value)
{
    driver.SlipStringInterval = value;
    driver.Intervals.fill(static_cast<Byte>(value));
}

} // namespace tovex
