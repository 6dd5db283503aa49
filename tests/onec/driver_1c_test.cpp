/*
 * Runs TDriver1Cst, which takes its settings as one array with each Open, against the simulated
 * register. A test opens a device from the array, uses the identifier it gets and then checks the
 * result, the last error and the bytes that the register received. The last error belongs to the
 * object and outlives some successful calls, so the tests fix which calls keep it.
 */
#include "onec/objects/driver_1c.h"

#include "device_fixture.h"
#include "driver_object_fixture.h"
#include "platform/code_page.h"
#include "platform/format.h"
#include "platform/late_bound.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

// The fixture opens devices from an array instead of through SetParameter. The base's
// SetUpConnection and Opened are not used here, and as members of a template they are not compiled
// unless called.
class Driver1C : public DriverObjectTest<TDriver1Cst>
{
public:
    Variant Settings() const { return SimulatorSettingsArray(Server.Port()); }

    std::wstring OpenedFrom(const Variant& settings)
    {
        std::wstring id;
        EXPECT_TRUE(Object.Open(settings, id)) << ToUtf8(LastError());
        return id;
    }

    // The port is read before the server is destroyed at the return, so the caller gets a number
    // where nothing listens.
    int UnreachablePort()
    {
        const sim::TcpServer gone(Device);
        return gone.Port();
    }
};

TEST_F(Driver1C, NumbersItsDevicesFromTwoAndGivesAClosedNumberAgain)
{
    EXPECT_EQ(LastError(), L"00h, ");
    const Variant settings = Settings();
    EXPECT_EQ(OpenedFrom(settings), L"2");
    // The register's serial number went back into the array.
    EXPECT_EQ(LateBound(ComPtr<IDispatch>(settings.pdispVal)).Call(L"Get", {5}).AsText(),
              Format(L"%.16d", Device.State().Model.SerialNumber));
    EXPECT_EQ(OpenedFrom(settings), L"3");

    EXPECT_TRUE(Object.Close(L"2"));
    // With 3 still open, the closed 2 is the number given again.
    EXPECT_EQ(OpenedFrom(settings), L"2");
    EXPECT_TRUE(Object.PrintXReport(L"3")) << ToUtf8(LastError());

    EXPECT_FALSE(Object.Close(L"4"));
    EXPECT_EQ(LastError(), L"FFFFFFF7h, Устройство с таким ИДУстройства не подключено");

    // A device that fails to open gives its number back and leaves the selection alone.
    std::wstring id = L"kept";
    EXPECT_FALSE(Object.Open(SimulatorSettingsArray(UnreachablePort()), id));
    EXPECT_EQ(id, L"kept");
    EXPECT_NE(LastCode(), 0);
    // Devices 2 and 3 are open, so 4 shows that the failed opening kept no number.
    EXPECT_EQ(OpenedFrom(settings), L"4");
}

TEST_F(Driver1C, KeepsAnEarlierFailureOnlyThroughTheDrawerAndTheShift)
{
    const std::wstring id = OpenedFrom(Settings());
    // The shift must be closed at the start, or OpenSession below would have nothing to change.
    ASSERT_EQ(Device.State().CurrentMode(), sim::Mode::ShiftClosed);

    EXPECT_FALSE(Object.Close(L"9"));
    EXPECT_TRUE(Object.OpenCashDrawer(id, 0)) << ToUtf8(LastError());
    EXPECT_EQ(LastCode(), -9);
    EXPECT_TRUE(Object.OpenSession(id));
    EXPECT_EQ(Device.State().CurrentMode(), sim::Mode::ShiftOpen);
    EXPECT_EQ(LastCode(), -9);

    EXPECT_TRUE(Object.CheckPrintingStatus(id));
    EXPECT_EQ(LastError(), L"00h, Ошибок нет");
    EXPECT_FALSE(Object.Close(L"9"));
    EXPECT_FALSE(Object.GetVersion().empty());
    EXPECT_EQ(LastError(), L"00h, Ошибок нет");
}

TEST_F(Driver1C, ClosesAReceiptWithItsDiscountAndTheFourthPayment)
{
    const std::wstring id = OpenedFrom(Settings());
    ASSERT_TRUE(Object.OpenSession(id));
    int check = 0, session = 0;
    ASSERT_TRUE(Object.OpenCheck(id, true, false, true, check, session)) << ToUtf8(LastError());
    ASSERT_TRUE(Object.PrintFiscalString(id, L"Хлеб", 1, 100, 100, 1, 0)) << ToUtf8(LastError());
    // The discount is a field of the object and must be set before CloseCheck reads it. Ten
    // percent off 100 leaves 90, which the payments of 50 and 40 cover.
    Object.FDiscountOnCheck = 10;
    ASSERT_TRUE(Object.CloseCheck(id, 50, 0, 0, 40)) << ToUtf8(LastError());

    // Four sums of five bytes after the code and the password, then the discount in hundredths of a percent.
    const sim::Octets closing = Device.Last(0x85);
    ASSERT_GE(closing.size(), 27u);
    // Sums go in hundredths, low byte first: 50 is 5000, or 88 13, and 40 is 4000, or A0 0F. The
    // discount of 10 percent is 1000, or E8 03.
    EXPECT_EQ(sim::Octets(closing.begin() + 5, closing.begin() + 27),
              "88 13 00 00 00 | 00 00 00 00 00 | 00 00 00 00 00 | A0 0F 00 00 00 | E8 03"_hex);
}

TEST_F(Driver1C, DescribesTheRegisterOrGivesTheFailureAsTheDescription)
{
    const std::wstring id = OpenedFrom(Settings());
    std::wstring description, demo;
    EXPECT_TRUE(Object.DeviceTest(Settings(), description, demo)) << ToUtf8(LastError());
    EXPECT_THAT(description, testing::HasSubstr(L"№"));
    // The test's own device is gone and the opened one is still selected.
    EXPECT_EQ(OpenedFrom(Settings()), L"3");
    EXPECT_TRUE(Object.PrintXReport(id)) << ToUtf8(LastError());

    EXPECT_FALSE(Object.DeviceTest(SimulatorSettingsArray(UnreachablePort()), description, demo));
    EXPECT_NE(LastCode(), 0);
    EXPECT_EQ(description, LastError());

    // Port, speed, password, time-out, then the connection type, computer, address and TCP port.
    const Variant logo = MakeValuesArray(
        {1, 115200, L"30", 30'000, TcpSocketConnection, L"", L"127.0.0.1", static_cast<int>(Server.Port())});
    int size = 7;
    // Emptied so that the text of the failed test above cannot pass for the one LoadLogo gives.
    description.clear();
    EXPECT_FALSE(Object.LoadLogo(logo, L"Z:\\no such folder\\logo.bmp", true, size, description));
    EXPECT_NE(LastCode(), 0);
    EXPECT_EQ(description, LastError());
    EXPECT_EQ(size, 7);
}

TEST_F(Driver1C, ExchangesRawCommandsAsBytesOrAsHex)
{
    const std::wstring id = OpenedFrom(Settings());
    std::wstring answer;
    Device.ClearRecord();
    EXPECT_TRUE(Object.DeviceControl(id, FromAnsi("FC"_hex), answer)) << ToUtf8(LastError());
    EXPECT_EQ(Device.Executed().back(), "FC"_hex);
    // The string carries one raw byte in each character, so it is turned back into bytes before
    // the comparison.
    const Bytes received = ToAnsi(answer);
    ASSERT_GE(received.size(), 2u);
    EXPECT_EQ(sim::Octets(received.begin(), received.begin() + 2), "FC 00"_hex);

    answer = L"stale";
    // Device 9 does not exist, and the failed call must also empty the old answer.
    EXPECT_FALSE(Object.DeviceControlHex(L"9", L"FC", answer));
    EXPECT_TRUE(answer.empty());
    EXPECT_TRUE(Object.DeviceControlHex(id, L"FC", answer)) << ToUtf8(LastError());
    EXPECT_THAT(answer, testing::StartsWith(L"FC 00 "));
}

} // namespace
} // namespace tovex::test
