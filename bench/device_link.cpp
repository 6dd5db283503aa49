// What a command costs the device link over TCP, against the same bytes moved by bare sockets.

#include "bare_socket.h"
#include "devicelink/printer_driver.h"
#include "harness.h"
#include "support/devicelink/exchange.h"

namespace tovex::bench
{
namespace
{

void MeasureExchange()
{
    const Peer ours;
    TConnectionParams params{.Timeout = test::Patience, .ComputerName = L"127.0.0.1", .TCPPort = ours.Server.Port()};
    const auto driver = CreatePrinterDriver(ConnectionTypes::TcpSocket, params);
    // The engine opens the port before every command.
    const auto exchange = [&] {
        driver->OpenPort();
        return test::Exchange(*driver, test::BeepCommand);
    };
    const TCommandRec sample = exchange();

    const Peer theirs;
    BareSocket bare(theirs.Server.Port());
    const auto moveSameBytes = [&] { bare.Exchange(sample.TxData, sample.RxData.size()); };
    ReportRatio("exchange over TCP / bare socket loop", 1.25, exchange, moveSameBytes);
}

const Benchmark deviceLink("devicelink/exchange", MeasureExchange);

} // namespace
} // namespace tovex::bench
