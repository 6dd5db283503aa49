// How an updater finds the register again after the reboot that ends an update: the serial search is walked until it
// has finished, and only a port where the register answered is taken.

#include "platform/code_page.h"
#include "platform/com.h"
#include "plugins/firmware/fw_updater.h"
#include "support/serial_device.h"
#include "support/typelib/driver_rig.h"
#include "typelib/driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace tovex::test
{
namespace
{

TSerialPortRec PortOf(int comNumber)
{
    const std::wstring name = L"COM" + std::to_wstring(comNumber);
    return {name, L"Test port (" + name + L")", L"ACPI\\PNP0501", comNumber};
}

// Runs nothing but the search for the device, from a connection where it is not; or only its walk of the serial
// search, which spares the pause for the reboot.
class Rediscovery : public TFWUpdater
{
public:
    Rediscovery(std::wstring serial, bool serialSearchOnly)
        : TFWUpdater(L"Rediscovery"), FSerial(std::move(serial)), FSerialSearchOnly(serialSearchOnly)
    {
    }
    ~Rediscovery() override { Stop(); }

private:
    void Execute() override
    {
        const DriverClient driver = CreateDriver();
        if (!FSerialSearchOnly)
            DiscoverDevice(FSerial, driver);
        else if (!FindOnSerialPorts(FSerial, driver))
            throw Exception(L"not on a serial port");
        DrvToParams(driver);
    }

    std::wstring FSerial;
    bool FSerialSearchOnly;
};

class DeviceRediscovery : public testing::Test
{
protected:
    DeviceRediscovery() { RegisterDriver(); }

    // The connection settings at which the device was found, or the failure's text.
    TConnectionParams Rediscover(const std::wstring& serial, std::vector<int> ports, bool serialSearchOnly = false)
    {
        Rediscovery updater(serial, serialSearchOnly);
        updater.ListPorts = [ports] {
            TSerialPorts list;
            for (const int number : ports)
                list.push_back(PortOf(number));
            return list;
        };
        TConnectionParams nowhere;
        nowhere.IPAddress = L"127.0.0.1";
        nowhere.UseIPAddress = true;
        nowhere.TCPPort = 1; // nothing listens there: the same settings find nothing
        updater.Start(L"", TcpConnection, nowhere, false, false, {});
        for (int i = 0; i < 1200 && updater.GetStarted(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(updater.GetStatus(), 0) << ToUtf8(updater.GetStatusMessage());
        return updater.GetConnectionParams();
    }

    // As the driver reads it before an update.
    static std::wstring SerialNumberOf(int comNumber)
    {
        const DriverClient driver = Tovex_create();
        driver.Set_ConnectionType(0);
        driver.Set_ComNumber(comNumber);
        driver.Set_BaudRate(6);
        driver.Set_Password(driver.Get_SysAdminPassword());
        EXPECT_EQ(driver.ReadSerialNumber(), 0) << ToUtf8(driver.Get_ResultCodeDescription());
        const std::wstring serial = driver.Get_SerialNumber();
        driver.Disconnect();
        return serial;
    }

    static constexpr int TcpConnection = 6;

    ComApartment Apartment;
    SerialDevice Device;
    SerialPair Silent;
};

TEST_F(DeviceRediscovery, TakesOnlyThePortWhereTheRegisterAnswered)
{
    // With no serial number read before the update any register matches, but a silent port last in the list must not.
    const TConnectionParams anyDevice = Rediscover(L"", {Device.Line.ComNumber(), Silent.ComNumber()});
    EXPECT_EQ(anyDevice.ComNumber, Device.Line.ComNumber());
    EXPECT_EQ(anyDevice.BaudRate, 6);

    const std::wstring serial = SerialNumberOf(Device.Line.ComNumber());
    ASSERT_FALSE(serial.empty());
    const TConnectionParams byNumber = Rediscover(serial, {Silent.ComNumber(), Device.Line.ComNumber()});
    EXPECT_EQ(byNumber.ComNumber, Device.Line.ComNumber());
}

// With the register on the only port the search completes just after the find, so that the find is nearly always
// seen only by the walk that follows completion.
TEST_F(DeviceRediscovery, TakesAFindThatTheSearchMadeJustBeforeItCompleted)
{
    for (int run = 1; run <= 5; ++run)
    {
        SCOPED_TRACE(run);
        EXPECT_EQ(Rediscover(L"", {Device.Line.ComNumber()}, true).ComNumber, Device.Line.ComNumber());
    }
}

} // namespace
} // namespace tovex::test
