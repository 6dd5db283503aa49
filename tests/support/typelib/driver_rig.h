// A main driver object of the registered Tovex.dll, set up to talk to a simulator over TCP.
//
// A test program that uses it depends on the target Tovex; the system tests and the benchmarks already do.
#pragma once

#include "platform/com.h"
#include "support/simulator/tcp_server.h"
#include "typelib/driver.h"

namespace tovex::test
{

// Registers the library beside the running program, once in a process.
void RegisterDriver();

// Gives a driver object the connection settings that lead to the server, or to a port of this computer.
void PointAt(const DriverClient& driver, const sim::TcpServer& server);
void PointAt(const DriverClient& driver, int port);

// A fixture derives from it: class Sales : public testing::Test, public DriverRig.
class DriverRig
{
public:
    explicit DriverRig(const sim::Profile& profile = sim::Profile::Ffd12());
    ~DriverRig();

    // Switches the library's log on until the rig ends.
    void StartLog();
    // What has been logged since StartLog or the last TakeLog, each line from its level tag on.
    std::vector<std::wstring> TakeLog();
    // The exchanges recorded since the record was cleared that follow the last closing of a receipt, numbered from 1
    // as a fault's When counts them: where to break an operation that is run again from the same state.
    std::vector<int> ExchangesAfterClosing() const;

    ComApartment Apartment;
    sim::Simulator Device;
    sim::TcpServer Server{Device};
    DriverClient Driver;

private:
    std::size_t FLinesTaken = 0;
};

} // namespace tovex::test
