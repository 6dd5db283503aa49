#include "devicelink/printer_driver.h"
#include "engine/operations/connection.h"
#include "engine/operations/device_ports.h"
#include "engine/operations/logical_devices.h"
#include "engine/operations/parameters.h"
#include "engine/operations/status.h"
#include "support/devicelink/fake_driver_server.h"
#include "support/engine/engine_test.h"

#include <windows.h>

namespace tovex::test
{
namespace
{

using Connection = EngineTest;

TEST_F(Connection, IsMadeOnceAndOnlyWhenTheStatusCanBeRead)
{
    Device.Inject(sim::Fault::Error(0x4F), {.On = 0x11, .Times = 3});
    EXPECT_EQ(Printer.Run(Connect), 0x4F);
    EXPECT_TRUE(Get_Connected(Printer));

    Device.ClearRecord();
    ASSERT_TRUE(Succeeds(Connect));
    ASSERT_TRUE(Succeeds(Connect));
    EXPECT_EQ(Device.Trace(), "FC F7 11");
}

TEST_F(Connection, ACommandThatReachedNoDeviceLeavesItUnconnected)
{
    const std::pair<int, int> cases[] = {{ConnectionTypes::Local, DriverCode::PortUnavailable},
                                         {5, DriverCode::Unknown}};
    Printer.ConnectionParams.ComNumber = 250;
    for (const auto& [type, result] : cases)
    {
        Printer.ConnectionType = type;
        ASSERT_TRUE(Succeeds(Disconnect));
        EXPECT_EQ(Printer.Send(Cmd::Beep), result);
        EXPECT_EQ(Printer.Run(Connect), result);
    }
    EXPECT_EQ(Printer.ResultCodeDescription, L"Не  поддерживается");
}

TEST_F(Connection, WaitingOutlastsAnAbsentDevice)
{
    Printer.ConnectionTimeout = 60'000;
    Device.Inject(sim::Fault::DropBefore(), {.Times = 6});
    EXPECT_TRUE(Succeeds(WaitConnection));
}

// Dispatches the thread's messages, so that the idle timer looks at least once. The engine's clock moves only by the
// real time that passes.
void DispatchMessagesFor(int milliseconds)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (GetTickCount64() < end)
    {
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
            DispatchMessageW(&message);
        Sleep(5);
    }
}

TEST_F(Connection, EndsWhenIdleWithoutTouchingTheHostsResult)
{
    ConnectDevice();
    Printer.DisconnectOnIdle = true;
    Printer.DisconnectOnIdleTimeout = 60'000;
    Device.Inject(sim::Fault::Error(0x73));
    ASSERT_EQ(Printer.Send(Cmd::Beep), 0x73);
    Time.Advance(58'000);
    DispatchMessagesFor(1'200);
    EXPECT_TRUE(Printer.HasDriver()) << "it was not idle long enough";

    Time.Advance(2'000);
    EXPECT_TRUE(Eventually([&] { return !Printer.HasDriver(); }));
    EXPECT_EQ(Printer.ResultCode, 0x73);
}

// An engine that reaches its device through a remote driver server.
class RemoteConnection : public EngineTest
{
protected:
    RemoteConnection()
    {
        Printer.ConnectionType = ConnectionTypes::ServerTcp;
        Printer.ConnectionParams.UseIPAddress = true;
        Printer.ConnectionParams.IPAddress = L"127.0.0.1";
        Printer.ConnectionParams.TCPPort = DriverServer.Port();
    }

    // How often the server was asked for the member since the last look.
    int Calls(std::wstring_view member)
    {
        const std::wstring calls = DriverServer.TakeCalls();
        const std::wstring call = std::wstring(member) + L"(";
        int made = 0;
        for (std::size_t at = calls.find(call); at != std::wstring::npos; at = calls.find(call, at + 1))
            ++made;
        return made;
    }

    FakeDriverServer DriverServer;
};

TEST_F(RemoteConnection, APortThatAnotherClientHoldsIsAskedForAgainUntilTheWaitingTimeHasPassed)
{
    DriverServer.Answer(L"LockPort", DriverCode::PortLocked);
    DriverServer.Answer(L"ResultDescription", L"Порт заблокирован");

    const auto attempts = [&](unsigned waiting) {
        Printer.LockTimeout = waiting;
        DriverServer.TakeCalls();
        EXPECT_EQ(Printer.Run(LockPortTimeout), DriverCode::PortLocked);
        return Calls(L"LockPort");
    };
    // The last attempt follows the pause in which the time ran out.
    EXPECT_EQ(attempts(0), 2);
    EXPECT_GT(attempts(1000), 10);
    DriverServer.Answer(L"LockPort", 0);
    EXPECT_TRUE(Succeeds(LockPortTimeout));
}

TEST_F(Connection, TheProtocolChangesOverTheOldOne)
{
    ConnectDevice();
    Printer.ConnectionParams.ProtocolType = ProtocolTypes::Numbered;
    ASSERT_TRUE(Succeeds(ChangeProtocol));
    EXPECT_EQ(Device.Trace(), "11 15 14 FC");
    EXPECT_THAT(Printer.ECRInput, testing::StartsWith(L"8F"));
    EXPECT_EQ(Printer.ConnectionParams.Timeout, 3000);
}

TEST_F(Connection, ExchangeParametersGoAsOneByteCodes)
{
    ConnectDevice();
    Printer.ConnectionParams.Timeout = 999;
    EXPECT_TRUE(Rejects(SetExchangeParam, L"Timeout"));
    Printer.ConnectionParams.Timeout = 1000;
    Printer.ConnectionParams.BaudRate = 6;
    Printer.PortNumber = 0;
    Printer.Run(SetExchangeParam);
    EXPECT_EQ(Device.Last(), "14 | 1E 00 00 00 | 00 06 9C"_hex);
    EXPECT_EQ(Printer.ConnectionParams.Timeout, 1050);
}

TEST_F(Connection, ASnapshotOfAnEarlierOneDoesNotVouchForTheDevice)
{
    ConnectDevice();
    Printer.Summ1 = 5_rub;
    SaveState(Printer);
    Printer.Summ1 = Printer.Summ5 = 7_rub;
    ASSERT_TRUE(Succeeds(Disconnect));
    RestoreState(Printer);
    EXPECT_EQ(Printer.Summ1, 5_rub);
    EXPECT_EQ(Printer.Summ5, 7_rub);
    ASSERT_EQ(Printer.Send(Cmd::Beep), 0);
    EXPECT_EQ(Device.Trace(), "FC F7 13");
}

TEST_F(Connection, FollowsTheActiveLogicalDevice)
{
    sim::Simulator other;
    const sim::TcpServer otherServer(other);
    ConnectDevice();
    Printer.Devices.LDConnectionType = ConnectionTypes::TcpSocket;
    Printer.Devices.LDIPAddress = L"127.0.0.1";
    Printer.Devices.LDUseIPAddress = true;
    Printer.Devices.LDTCPPort = otherServer.Port();
    Printer.Devices.LDTimeout = 3000;
    ASSERT_TRUE(Succeeds(AddLD));
    ASSERT_TRUE(Succeeds(SetActiveLD));
    ASSERT_EQ(Printer.Send(Cmd::Beep), 0);
    EXPECT_EQ(other.Trace(), "FC F7 13");

    Printer.Devices.LDNumber = 9;
    EXPECT_TRUE(Rejects(SetActiveLD, L"LDNumber"));
}

} // namespace
} // namespace tovex::test
