// The serial search, whose threads each drive a main driver object of the registered library.

#include "integrations/search/device_search.h"
#include "platform/code_page.h"
#include "platform/com.h"
#include "support/serial_device.h"
#include "support/typelib/driver_rig.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace tovex::test
{
namespace
{

using testing::HasSubstr;
using testing::StartsWith;

TSerialPortRec PortOf(int comNumber, std::wstring hardwareId = L"ACPI\\PNP0501")
{
    const std::wstring name = L"COM" + std::to_wstring(comNumber);
    return {name, L"Test port (" + name + L")", std::move(hardwareId), comNumber};
}

class DeviceSearch : public testing::Test
{
protected:
    DeviceSearch()
    {
        RegisterDriver();
        Refusing.Device.Inject(sim::Fault::Error(0x37), {.On = 0xFC, .Times = 1000});
    }

    TDeviceSearch::PortLister Lister() const
    {
        return [this] {
            TSerialPorts ports;
            for (const int number : {Device.Line.ComNumber(), Silent.ComNumber(), Refusing.Line.ComNumber()})
                ports.push_back(PortOf(number));
            // Phones and modems of these makers are never registers.
            ports.push_back(PortOf(Device.Line.ComNumber() + 100, L"USB\\VID_0E8D&PID_0003&REV_0100"));
            ports.push_back(PortOf(Device.Line.ComNumber() + 101, L"USB\\VID_1A2B&PID_2012"));
            return ports;
        };
    }

    static TSearchPort& EntryOf(TDeviceSearch& search, int comNumber)
    {
        for (std::size_t i = 0; i < search.Ports().Count(); ++i)
            if (search.Ports().Items(i).GetData().PortNumber == comNumber)
                return search.Ports().Items(i);
        throw std::runtime_error("no such entry");
    }

    static void WaitForEnd(TDeviceSearch& search)
    {
        for (int i = 0; i < 1200 && !search.GetCompleted(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(search.GetCompleted());
    }

    ComApartment Apartment;
    SerialDevice Device;
    SerialPair Silent;
    SerialDevice Refusing;
};

TEST_F(DeviceSearch, FindsTheRegisterAmongSeveralPorts)
{
    TDeviceSearch search(false, true, Lister());
    ASSERT_EQ(search.Ports().Count(), 3u);
    EXPECT_EQ(EntryOf(search, Silent.ComNumber()).GetText(),
              L"Test port (COM" + std::to_wstring(Silent.ComNumber()) + L")");
    search.Start();
    WaitForEnd(search);

    TSearchPort& found = EntryOf(search, Device.Line.ComNumber());
    EXPECT_TRUE(found.DeviceFound()) << ToUtf8(found.GetText());
    EXPECT_EQ(found.BaudRate(), 6);
    EXPECT_EQ(found.GetBaudRateText(), L"115200");
    EXPECT_THAT(found.GetText(), testing::Not(testing::IsEmpty()));
    EXPECT_EQ(found.SerialNumber(), L"");
    EXPECT_GE(Device.Device.Count(0xFC), 1u);

    // The short search tries two baud rates.
    TSearchPort& silent = EntryOf(search, Silent.ComNumber());
    EXPECT_FALSE(silent.DeviceFound());
    EXPECT_EQ(silent.GetText(), L"не найдено");
    EXPECT_EQ(silent.GetBaudRateText(), L"4800");

    TSearchPort& refusing = EntryOf(search, Refusing.Line.ComNumber());
    EXPECT_FALSE(refusing.DeviceFound());
    EXPECT_THAT(refusing.GetText(), StartsWith(L"55: "));
    EXPECT_EQ(refusing.GetBaudRateText(), L"115200");
}

TEST_F(DeviceSearch, ReadsTheSerialNumberOfTheRegisterItFindsWithTheRepairSwitchedOn)
{
    TDeviceSearch search(true, true, Lister());
    EntryOf(search, Silent.ComNumber()).Selected = false;
    EntryOf(search, Refusing.Line.ComNumber()).Selected = false;
    search.Start();
    WaitForEnd(search);
    EXPECT_THAT(EntryOf(search, Device.Line.ComNumber()).SerialNumber(), HasSubstr(L"12345678"));
    EXPECT_EQ(EntryOf(search, Silent.ComNumber()).GetText(), L"");

    // A new run starts from clean entries.
    search.Start();
    WaitForEnd(search);
    EXPECT_TRUE(EntryOf(search, Device.Line.ComNumber()).DeviceFound());
}

TEST_F(DeviceSearch, RepairsARegisterThatHasLostItsMemoryAndFindsItEvenWhenTheRepairFails)
{
    // Every read of the serial number, the one after the repair too, meets the memory error.
    constexpr int RamError = 116;
    Device.Device.Inject(sim::Fault::Error(RamError), {.On = 0x1F, .Times = sim::Forever});
    TDeviceSearch search(true, true, Lister());
    EntryOf(search, Silent.ComNumber()).Selected = false;
    EntryOf(search, Refusing.Line.ComNumber()).Selected = false;
    search.Start();
    WaitForEnd(search);

    EXPECT_TRUE(EntryOf(search, Device.Line.ComNumber()).DeviceFound());
    // The technological reset, the date proposed and confirmed, and the time, each once.
    for (const int command : {0x16, 0x22, 0x23, 0x21})
        EXPECT_EQ(Device.Device.Count(command), 1u) << command;
}

TEST(DeviceSearchWithoutPorts, IsCompletedAtOnce)
{
    TDeviceSearch search(false, false, [] { return TSerialPorts(); });
    search.Start();
    EXPECT_TRUE(search.GetCompleted());
}

} // namespace
} // namespace tovex::test
