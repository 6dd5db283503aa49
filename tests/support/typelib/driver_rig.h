// A main driver object of the registered Tovex.dll, set up to talk to a simulator over TCP.
//
// A test program that uses it depends on the target Tovex; the system tests and the benchmarks already do.
#pragma once

#include "platform/com.h"
#include "support/simulator/tcp_server.h"
#include "typelib/driver.h"

namespace tovex::test
{

// Loads the library beside the running program, once in a process. A program that uses this rig does so before its
// first test: under Wine, once a thread has waited for a serial line's events, loading a library with thread-local
// storage hangs or crashes the loader, so a driver object made later, by the firmware updater or the device search,
// would never come.
HMODULE LoadDriverLibrary();

// Registers the library beside the running program, once in a process.
void RegisterDriver();

// Gives a driver object the connection settings that lead to the server.
void PointAt(const DriverClient& driver, const sim::TcpServer& server);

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

    ComApartment Apartment;
    sim::Simulator Device;
    sim::TcpServer Server{Device};
    DriverClient Driver;

private:
    std::size_t FLinesTaken = 0;
};

} // namespace tovex::test
