/*
 * Runs engine operations against a simulated device over loopback TCP and turns their results into
 * GoogleTest assertions. A fixture starts with the address set but nothing sent; ConnectDevice
 * makes the connection and empties the device's record.
 */
#include "support/engine/engine_test.h"

#include "devicelink/printer_driver.h"
#include "engine/operations/connection.h"

namespace tovex::test
{

void PointAt(TFiscalPrinter& printer, const sim::TcpServer& server)
{
    printer.ConnectionType = ConnectionTypes::TcpSocket;
    printer.ConnectionParams.IPAddress = L"127.0.0.1";
    printer.ConnectionParams.TCPPort = server.Port();
}

// The fake clock is the first member, so it is in place before the device, server and engine are
// made and is removed after them.
EngineTest::EngineTest(const sim::Profile& profile, EngineExtensions extensions)
    : Device(profile), Printer(std::move(extensions))
{
    PointAt(Printer, Server);
}

void EngineTest::ConnectDevice()
{
    // A failed ASSERT leaves only this function; the test that called it goes on.
    ASSERT_TRUE(Succeeds(Connect));
    Device.ClearRecord();
}

testing::AssertionResult EngineTest::Succeeds(const std::function<int(TFiscalPrinter&)>& operation)
{
    const int result = Printer.Run(operation);
    return testing::AssertionResult(result == DriverCode::Success)
           << "result " << result << ", " << ToUtf8(Printer.ResultCodeDescription) << "; sent " << Device.Trace();
}

testing::AssertionResult EngineTest::Rejects(const std::function<int(TFiscalPrinter&)>& operation,
                                             std::wstring_view property)
{
    // Only the difference counts, so commands from earlier steps do no harm: 3 before and 3 after
    // make 0 sent.
    const std::size_t sentBefore = Device.Received().size();
    const int result = Printer.Run(operation);
    const std::size_t sent = Device.Received().size() - sentBefore;
    return testing::AssertionResult(result == DriverCode::InvalidProperty && sent == 0 &&
                                    Printer.ResultCodeDescription == InvalidPropText(property))
           << "result " << result << ", " << ToUtf8(Printer.ResultCodeDescription) << "; " << sent << " commands sent";
}

} // namespace tovex::test
