// The fixture of tests that run the engine's operations against the simulator.
#pragma once

#include "engine/fiscal_printer.h"
#include "support/checks.h"
#include "support/fake_clock.h"
#include "support/simulator/tcp_server.h"

#include <gmock/gmock.h>

namespace tovex::test
{

using namespace sim::literals;

// Sets an engine to reach the device behind the server.
void PointAt(TFiscalPrinter& printer, const sim::TcpServer& server);

// An engine that is set to reach a simulated device, and has not sent anything yet. Its waits take no time.
class EngineTest : public testing::Test
{
protected:
    explicit EngineTest(const sim::Profile& profile = sim::Profile::Ffd12(), EngineExtensions extensions = {});

    // Identifies the device and clears its record, so that a trace shows only what follows.
    void ConnectDevice();

    // Runs an operation as a host's call would. A failure shows its code and description.
    testing::AssertionResult Succeeds(const std::function<int(TFiscalPrinter&)>& operation);
    // Whether the operation gives result -9 naming the property, and sends nothing.
    testing::AssertionResult Rejects(const std::function<int(TFiscalPrinter&)>& operation, std::wstring_view property);

    FakeClock Time;
    sim::Simulator Device;
    sim::TcpServer Server{Device};
    TFiscalPrinter Printer;
};

} // namespace tovex::test
