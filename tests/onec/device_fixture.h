// A logical device of 1C on a main object of the registered library, connected to the simulator over TCP.
#pragma once

#include "onec/device/device.h"

#include "foundation/driver_error.h"
#include "support/checks.h"
#include "support/fake_values_array.h"
#include "support/typelib/driver_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>

namespace tovex::test
{

using namespace sim::literals;

inline constexpr int TcpSocketConnection = 6;
inline constexpr int Administrator = 30;

// The link cut at an exchange, before the device acts on the command and after.
inline const std::pair<std::string_view, sim::Fault (*)()> Cuts[] = {{"before", sim::Fault::DropBefore},
                                                                     {"after", sim::Fault::DropAfter}};

// A printing setting that the device does not clear by itself after a document, as it does 1.
inline constexpr std::uint32_t PrintingBefore = 2;

inline int CodeOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const EDriverError& error)
    {
        return error.ErrorCode();
    }
    return 0;
}

// The settings array of interface 1.0 that leads to a simulator at that TCP port.
inline Variant SimulatorSettingsArray(int tcpPort, std::wstring_view payName1 = L"", std::wstring_view payName2 = L"")
{
    // Port, speed, user and administrator passwords, time-out, serial number, four tax rates, closing the session,
    // the log, two payment names, the logo and its size, the connection type, computer, address, port.
    return MakeValuesArray({1,
                            115200,
                            L"1",
                            L"30",
                            30'000,
                            L"",
                            20.0,
                            10.0,
                            0.0,
                            0.0,
                            false,
                            false,
                            payName1,
                            payName2,
                            false,
                            0,
                            TcpSocketConnection,
                            L"",
                            L"127.0.0.1",
                            tcpPort});
}

class Device1C : public testing::Test, public DriverRig
{
public:
    explicit Device1C(const sim::Profile& profile = sim::Profile::Ffd12()) : DriverRig(profile) {}

    // A device whose settings lead to the simulator, as 1C would have set them.
    template <class LogicalDevice = TDevice1C>
    LogicalDevice& Added(int password = Administrator)
    {
        LogicalDevice& device = Devices.Add<LogicalDevice>();
        TDeviceParams17& p = device.Params();
        p.ConnectionType = TcpSocketConnection;
        p.IPAddress = L"127.0.0.1";
        p.TCPPort = Server.Port();
        p.Baudrate = 115200;
        p.Timeout = 30'000;
        p.AdminPassword = password;
        p.CheckFontNumber = 1;
        return device;
    }

    template <class LogicalDevice = TDevice1C>
    LogicalDevice& Opened(int password = Administrator)
    {
        LogicalDevice& device = Added<LogicalDevice>(password);
        device.Open3();
        Device.ClearRecord();
        return device;
    }

    void OpenReceipt()
    {
        Driver.Set_Password(Administrator);
        Driver.Set_Quantity(1);
        Driver.Set_Price(10_rub);
        ASSERT_EQ(Driver.Sale(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    }

    // Over TCP the lock itself is a remote server's, so the main object's log shows whether it was asked for.
    static int Calls(const std::vector<std::wstring>& log, std::wstring_view member)
    {
        return static_cast<int>(std::ranges::count_if(
            log, [&](const std::wstring& line) { return line.ends_with(L"TTovex " + std::wstring(member)); }));
    }

    // The settings array of interface 1.0 that leads to the simulator.
    Variant SettingsArray(std::wstring_view payName1 = L"", std::wstring_view payName2 = L"") const
    {
        return SimulatorSettingsArray(Server.Port(), payName1, payName2);
    }

    TDevices1C Devices{Driver};
};

} // namespace tovex::test
