/*
 * Checks the driver's property state by itself, with no device: which fields a RestorableState
 * snapshot brings back, and how setters and getters treat passwords and slip intervals.
 */
#include "engine/driver_state.h"
#include "support/checks.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace tovex::test
{
namespace
{

TEST(DriverState, ASnapshotBringsBackArgumentsAndResultsButNotTheStatus)
{
    TDriverState driver;
    driver.Summ4 = 1_rub;
    driver.SerialNumber = L"host";
    const RestorableState snapshot = driver;

    driver.Summ4 = driver.Summ5 = driver.TaxValue1 = 2_rub;
    driver.SerialNumber = L"hook";
    driver.ResultCode = driver.ECRMode = driver.PortNumber = 8;
    // Assigning through the base copies its part alone: Summ4, SerialNumber and ResultCode return,
    // while Summ5, TaxValue1, ECRMode and PortNumber keep their later values.
    static_cast<RestorableState&>(driver) = snapshot;

    EXPECT_EQ(driver.Summ4, 1_rub);
    EXPECT_EQ(driver.SerialNumber, L"host");
    EXPECT_EQ(driver.ResultCode, 0);
    EXPECT_EQ(driver.Summ5, 2_rub);
    EXPECT_EQ(driver.TaxValue1, 2_rub);
    EXPECT_EQ(driver.ECRMode, 8);
    EXPECT_EQ(driver.PortNumber, 8);
}

TEST(DriverState, AWrittenPasswordReplacesAReportedOne)
{
    TDriverState driver;
    driver.ReportedPassword = 7;
    Set_Password(driver, -1);
    EXPECT_EQ(Get_Password(driver), -1);
}

TEST(DriverState, TheSlipIntervalGivesItsLowByteToEveryLine)
{
    TDriverState driver;
    Set_SlipStringInterval(driver, 300);
    EXPECT_EQ(Get_SlipStringInterval(driver), 300);
    // 300 is 12Ch, so each of the 199 lines gets 2Ch, or 44, though the getter still returns 300.
    EXPECT_EQ(std::ranges::count(driver.Intervals, 44), 199);
}

} // namespace
} // namespace tovex::test
