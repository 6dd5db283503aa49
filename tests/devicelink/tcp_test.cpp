#include "devicelink/printer_driver.h"
#include "support/devicelink/exchange.h"
#include "support/simulator/tcp_server.h"

namespace tovex::test
{
namespace
{

TEST(TcpLink, CarriesCommandsInEveryFraming)
{
    for (const auto& [protocol, plain] : {std::pair{0, 0}, {0, 1}, {1, 0}})
    {
        sim::Simulator device;
        const sim::TcpServer server(device);
        TConnectionParams params{.Timeout = Patience,
                                 .ProtocolType = protocol,
                                 .ComputerName = L"localhost",
                                 .TCPPort = server.Port(),
                                 .PlainTransferMode = plain};
        const auto driver = CreatePrinterDriver(ConnectionTypes::TcpSocket, params);
        for (int i = 0; i < 3; ++i)
        {
            driver->OpenPort();
            EXPECT_EQ(Exchange(*driver, BeepCommand).Answer, BeepAnswer);
        }
        EXPECT_EQ(device.Count(0x13), 3u);
    }
}

} // namespace
} // namespace tovex::test
