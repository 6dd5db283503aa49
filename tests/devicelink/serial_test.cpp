#include "devicelink/local_driver.h"
#include "devicelink/protocol2.h"
#include "platform/registry.h"
#include "support/checks.h"
#include "support/devicelink/exchange.h"
#include "support/serial_pair.h"
#include "support/simulator/link.h"

#include <dbt.h>

namespace tovex::test
{
namespace
{

TEST(SerialLink, CarriesCommandsInBothProtocolsAndRecoversADamagedAnswer)
{
    for (const int protocol : {ProtocolTypes::Standard, ProtocolTypes::Numbered})
    {
        sim::Simulator device;
        sim::Link link(device, protocol == ProtocolTypes::Numbered ? sim::Protocol::Two : sim::Protocol::One);
        SerialPair pair;
        pair.Serve([&](ByteView data) { return link.Receive(data).Data(); });
        TConnectionParams params{.Timeout = Patience, .ProtocolType = protocol, .ComNumber = pair.ComNumber()};
        const auto driver = CreatePrinterDriver(ConnectionTypes::Local, params);
        driver->OpenPort();

        EXPECT_EQ(Exchange(*driver, BeepCommand).Answer, BeepAnswer);
        device.Inject(sim::Fault::BadCheckByte());
        EXPECT_EQ(Exchange(*driver, BeepCommand).Answer, BeepAnswer);
        EXPECT_EQ(device.Trace(), "13 13");
    }
}

TEST(SerialLink, SilenceFailsAReadAndLeavesThePortOpen)
{
    const SerialPair pair;
    const TConnectionParams params{.ComNumber = pair.ComNumber()};
    TComPort port(params);
    port.Open();

    EXPECT_EQ(port.ReadChar(), std::nullopt);
    EXPECT_EQ(FailureCodeOf([&] { port.Read(2); }), DriverCode::NoConnection);
    EXPECT_EQ(FailureCodeOf([&] { port.ReadEx(2, 20); }), DriverCode::NoConnection);
    EXPECT_TRUE(port.GetOpened());
}

// A TCP connection that falls silent is made anew; a serial port is kept, which another program could take meanwhile.
TEST(SerialLink, FetchesALostAnswerOfProtocol2WithoutReopeningThePort)
{
    sim::Simulator device;
    sim::Link link(device, sim::Protocol::Two);
    SerialPair pair;
    pair.Serve([&](ByteView data) { return link.Receive(data).Data(); });
    const TConnectionParams params{.Timeout = Patience, .ComNumber = pair.ComNumber()};
    int opened = 0;
    TComPort port(params, [&](const std::wstring& path) {
        if (opened++ == 0)
            return OpenSerialDevice(path);
        SetLastError(ERROR_ACCESS_DENIED);
        return Handle();
    });
    TPrinterProtocol2 protocol(port, params);
    port.Open();
    device.Inject(sim::Fault::LostAnswer());

    TCommandRec answered;
    EXPECT_EQ(FailureCodeOf([&] { answered = Exchange(protocol, BeepCommand, 200); }), DriverCode::Success);
    EXPECT_EQ(answered.Answer, BeepAnswer);
    EXPECT_EQ(device.Trace(), "13");
    EXPECT_EQ(opened, 1);
}

TEST(SerialLink, TellsABusyPortFromAMissingOne)
{
    const struct
    {
        DWORD Error;
        bool ReconnectPort;
        int Code;
        int Attempts;
    } cases[] = {
        {ERROR_ACCESS_DENIED, true, DriverCode::PortBusy, 1},
        {ERROR_FILE_NOT_FOUND, true, DriverCode::PortUnavailable, 3},
        {ERROR_FILE_NOT_FOUND, false, DriverCode::PortUnavailable, 1},
    };
    for (const auto& row : cases)
    {
        const TConnectionParams params{.ReconnectPort = row.ReconnectPort, .ComNumber = 12};
        std::vector<std::wstring> paths;
        TComPort port(params, [&](const std::wstring& path) {
            paths.push_back(path);
            SetLastError(row.Error);
            return Handle();
        });

        EXPECT_EQ(FailureCodeOf([&] { port.Open(); }), row.Code);
        EXPECT_EQ(paths, std::vector<std::wstring>(row.Attempts, LR"(\\.\COM12)"));
    }
}

TEST(SerialLink, DeviceRemovalClosesThePortAtItsNextUseAndAWriteReopensIt)
{
    SerialPair pair;
    const TConnectionParams params{.Timeout = Patience, .ComNumber = pair.ComNumber()};
    TComPort port(params);
    port.Open();
    const auto announce = [](WPARAM event) {
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM code) -> BOOL {
                SendMessageW(window, WM_DEVICECHANGE, code, 0);
                return TRUE;
            },
            event);
    };

    announce(DBT_DEVICEARRIVAL);
    EXPECT_TRUE(port.GetOpened());
    announce(DBT_DEVICEREMOVECOMPLETE);
    EXPECT_FALSE(port.GetOpened());

    port.Write(BeepCommand);
    EXPECT_EQ(pair.Read(BeepCommand.size()), BeepCommand);
}

TEST(SerialLink, ListsEachSystemPortOnceInOrderOfNumbers)
{
    RegistryKey key = RegistryKey::Create(RegistryRoot::LocalMachine, LR"(HARDWARE\DEVICEMAP\SERIALCOMM)");
    for (std::wstring device; const auto* name : {L"COM10", L"COM2", L"COM2", L"COMX", L""})
        key.WriteString(device += L"s", name);
    TConnectionParams params;

    EXPECT_EQ(TLocalDriver(params).GetPortNames(), L"COM2\r\nCOM10\r\n");
}

TEST(SerialLink, StandsInForUnknownConnectionTypesButNotForUnsupportedOnes)
{
    TConnectionParams params{.ComNumber = 255, .UseTCP = true};

    EXPECT_EQ(FailureCodeOf([&] { CreatePrinterDriver(99, params)->OpenPort(); }), DriverCode::PortUnavailable);
    EXPECT_FALSE(params.UseTCP);
    for (const int type : {3, 4, 5})
        EXPECT_EQ(FailureOf([&] { CreatePrinterDriver(type, params); }), L"Не  поддерживается");
}

} // namespace
} // namespace tovex::test
