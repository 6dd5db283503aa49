/*
 * Takes a PPP printer driver through the conditions for opening its port: the service is
 * installed, then it runs, then its settings list the COM port. The same driver is tried again
 * after each step, so a failed opening must leave it usable. When all conditions hold, a command
 * travels over TCP to a simulated device.
 */
#include "devicelink/ppp_settings.h"
#include "devicelink/printer_driver.h"
#include "devicelink/service_manager.h"
#include "support/checks.h"
#include "support/devicelink/exchange.h"
#include "support/sandbox.h"
#include "support/simulator/tcp_server.h"
#include "support/test_service.h"

#include <gtest/gtest.h>

namespace tovex::test
{
namespace
{

TEST(PppDriver, ReachesTheDeviceAtTheServicesPortOnceEverythingIsInPlace)
{
    sim::Simulator device;
    sim::TcpServer server(device);
    TConnectionParams params{.Timeout = Patience, .ComNumber = 5, .IPAddress = L"192.0.2.1", .TLSMode = 1};
    const auto driver = CreatePrinterDriver(ConnectionTypes::Ppp, params);
    const auto open = [&] { driver->OpenPort(); };

    // Windows services are registered for the whole machine, so the lock is held while a service
    // of this name is installed.
    const MachineLock turn(PPPServiceName);
    EXPECT_EQ(FailureOf(open), L"Служба tavrin не установлена");
    const TestService service(PPPServiceName, L"run");
    EXPECT_EQ(FailureOf(open), L"Служба tavrin не запущена");
    ASSERT_TRUE(ServiceStart(PPPServiceName));
    EXPECT_EQ(FailureOf(open), L"Порт COM5 отсутствует в конфигурации tavrin");

    TPPPServiceSettings settings;
    // COM4 gets a port where nobody listens, so taking the wrong entry could not pass unnoticed.
    settings.AddAuto(4, UnusedTcpPort(), 7778);
    settings.AddAuto(5, server.Port(), 7778);
    settings.SaveToFile(ScratchPath(L"kestov.ini"));
    open();
    // The driver writes the port it found into the caller's own parameters.
    EXPECT_EQ(params.TCPPort, server.Port());
    EXPECT_EQ(Exchange(*driver, BeepCommand).Answer, BeepAnswer);
}

} // namespace
} // namespace tovex::test
