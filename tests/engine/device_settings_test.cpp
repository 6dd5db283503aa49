/*
 * Sets driver properties, runs a settings operation and compares the command bytes, and at times
 * the simulated device's own state, with what the values should give. Numbers travel low byte
 * first. The same serial number property is encoded differently by the default profile and by the
 * classic one, so the tests are split between two fixtures.
 */
#include "engine/amounts.h"
#include "engine/operations/device_settings.h"
#include "support/engine/engine_test.h"

namespace tovex::test
{
namespace
{

using DeviceSettings = EngineTest;

class ClassicDeviceSettings : public EngineTest
{
protected:
    ClassicDeviceSettings() : EngineTest(sim::Profile::Classic()) {}
};

TEST_F(DeviceSettings, TheClockTakesTheDateOnlyWhenConfirmed)
{
    ConnectDevice();
    Printer.Date = EncodeDate(2024, 3, 5);
    Printer.Time = EncodeDateTime({.Year = 2024, .Month = 3, .Day = 5, .Hour = 9, .Minute = 7, .Second = 30});
    ASSERT_TRUE(Succeeds(SetTime));
    ASSERT_TRUE(Succeeds(SetDate));
    ASSERT_TRUE(Succeeds(ConfirmDate));
    // The time goes as 9, 7, 30 (1E) and the date as day, month and two-digit year, 2024 being
    // 18h. The date is sent twice, by 22 and again by 23.
    EXPECT_EQ(Device.Executed(),
              (std::vector<sim::Octets>{"21 | 1E 00 00 00 | 09 07 1E"_hex, "22 | 1E 00 00 00 | 05 03 18"_hex,
                                        "23 | 1E 00 00 00 | 05 03 18"_hex}));
    EXPECT_EQ(Device.State().Clock.Now(), sim::MakeMoment(2024, 3, 5, 9, 7, 30));
}

TEST_F(DeviceSettings, AfterTheDecimalPointMovesSumsAreCountedAnew)
{
    ConnectDevice();
    ASSERT_EQ(GetSummFactor(Printer), 100);
    Printer.PointPosition = false;
    ASSERT_TRUE(Succeeds(SetPointPosition));
    EXPECT_EQ(Device.Last(), "20 | 1E 00 00 00 | 00"_hex);
    EXPECT_EQ(GetSummFactor(Printer), 1);
    // The factor of 100 was known without a request. The 11 comes from the second GetSummFactor,
    // as 20 was still the last command before it, so the change must drop the remembered factor.
    EXPECT_EQ(Device.Trace(), "20 11");
}

TEST_F(DeviceSettings, TheServiceCentresPasswordHasEightDigits)
{
    ConnectDevice();
    Printer.SCPassword = 0;
    Printer.NewSCPassword = 99'999'999;
    ASSERT_TRUE(Succeeds(SetSCPassword));
    // 99'999'999 is 05F5E0FFh. The old password stands where other commands carry the operator's.
    EXPECT_EQ(Device.Last(), "F3 | 00 00 00 00 | FF E0 F5 05"_hex);

    Printer.SCPassword = 100'000'000;
    EXPECT_TRUE(Rejects(SetSCPassword, L"SCPassword"));
    Printer.SCPassword = 99'999'999;
    Printer.NewSCPassword = 0xFFFF'FFFF;
    EXPECT_TRUE(Rejects(SetSCPassword, L"NewSCPassword"));
}

TEST_F(DeviceSettings, ADeviceWithAStorageTakesSixteenCharacters)
{
    ConnectDevice();
    Printer.SerialNumber = L"123";
    ASSERT_TRUE(Succeeds(SetSerialNumber));
    // The number is padded on the left with zeros to sixteen characters and goes as text, with no
    // password.
    EXPECT_EQ(Device.Last(), "FE F5"_hex + sim::Octets().Text("0000000000000123"));
    EXPECT_EQ(Device.State().Model.SerialNumber, 123u);
}

TEST_F(ClassicDeviceSettings, TheSerialNumberIsAWholeNumberOfEightDigits)
{
    ConnectDevice();
    Printer.SerialNumber = L"99999999";
    ASSERT_TRUE(Succeeds(SetSerialNumber));
    EXPECT_EQ(Device.Last(), "60 | 1E 00 00 00 | FF E0 F5 05"_hex);
    for (const wchar_t* wrong : {L"100000000", L"-1", L"12A"})
    {
        Printer.SerialNumber = wrong;
        EXPECT_TRUE(Rejects(SetSerialNumber, L"SerialNumber")) << ToUtf8(wrong);
    }
}

TEST_F(ClassicDeviceSettings, TheLongNumbersHaveSevenBytes)
{
    ConnectDevice();
    Printer.SerialNumber = L"12345678901234";
    ASSERT_TRUE(Succeeds(SetLongSerialNumber));
    // Fourteen digits need six bytes here, and the seventh is sent as zero.
    EXPECT_EQ(Device.Last(), "0E | 1E 00 00 00 | F2 2F CE 73 3A 0B 00"_hex);

    Printer.NewPasswordTI = 7;
    Printer.RNM = L"99999999999999";
    Printer.INN = L"7701234567";
    ASSERT_TRUE(Succeeds(FiscalizationWithLongRNM));
    EXPECT_EQ(Device.Last(), "0D | 1E 00 00 00 | 07 00 00 00 | FF 3F 7A 10 F3 5A 00 | 87 83 07 CB 01 00"_hex);
    // Cleared so that the value checked below can come only from the device's answer.
    Printer.RNM.clear();
    ASSERT_TRUE(Succeeds(GetLongSerialNumberAndLongRNM));
    EXPECT_EQ(Printer.RNM, L"99999999999999");

    // Fifteen digits would still fit in seven bytes, so the limit is on the digits.
    Printer.RNM = L"100000000000000";
    EXPECT_TRUE(Rejects(FiscalizationWithLongRNM, L"RNM"));
    Printer.SerialNumber = L"1x";
    EXPECT_TRUE(Rejects(SetLongSerialNumber, L"SerialNumber"));
}

} // namespace
} // namespace tovex::test
