#include "support/typelib/driver_rig.h"

#include "support/checks.h"
#include "support/foundation/captured_log.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tovex::test
{
namespace
{

constexpr int TcpSocketConnection = 6;

std::wstring LogPath()
{
    return ScratchPath(L"driver.log");
}

// The library beside the running program, loaded once in a process.
HMODULE LoadDriverLibrary()
{
    static const HMODULE library = [] {
        const HMODULE loaded = LoadLibraryW(BuiltPath(L"Tovex.dll").c_str());
        if (!loaded)
            RaiseLastOSError();
        return loaded;
    }();
    return library;
}

DriverClient RegisteredDriver()
{
    RegisterDriver();
    return Tovex_create();
}

// Loads the library before the program's first test. Under Wine, once a thread has waited for a serial line's events,
// loading a library with thread-local storage hangs or crashes the loader, so a driver object made later, by the
// firmware updater or the device search, would never come.
class LoadedLibrary : public testing::Environment
{
    void SetUp() override { LoadDriverLibrary(); }
};

[[maybe_unused]] const testing::Environment* const loadedFirst = testing::AddGlobalTestEnvironment(new LoadedLibrary);

} // namespace

void RegisterDriver()
{
    [[maybe_unused]] static const bool registered = [] {
        const HMODULE library = LoadDriverLibrary();
        OleCheck(
            reinterpret_cast<HRESULT (*)()>(reinterpret_cast<void*>(GetProcAddress(library, "DllRegisterServer")))());
        return true;
    }();
}

void PointAt(const DriverClient& driver, const sim::TcpServer& server)
{
    PointAt(driver, server.Port());
}

void PointAt(const DriverClient& driver, int port)
{
    driver.Set_ConnectionType(TcpSocketConnection);
    driver.Set_UseIPAddress(true);
    driver.Set_IPAddress(L"127.0.0.1");
    driver.Set_TCPPort(port);
    // On a loaded machine the default would expire now and then.
    driver.Set_Timeout(Patience);
}

DriverRig::DriverRig(const sim::Profile& profile) : Device(profile), Driver(RegisteredDriver())
{
    PointAt(Driver, Server);
}

DriverRig::~DriverRig()
{
    if (Driver)
        Driver.Set_LogOn(false);
}

void DriverRig::StartLog()
{
    Driver.Set_ComLogFile(LogPath());
    Driver.Set_LogOn(true);
    TakeLog();
}

std::vector<std::wstring> DriverRig::TakeLog()
{
    std::vector<std::wstring> lines = ReadLogLines(LogPath());
    lines.erase(lines.begin(), lines.begin() + std::exchange(FLinesTaken, lines.size()));
    return lines;
}

std::vector<int> DriverRig::ExchangesAfterClosing() const
{
    const std::vector<sim::Octets> exchanges = Device.Received();
    const auto closing = std::ranges::find_if(exchanges.rbegin(), exchanges.rend(), [](const sim::Octets& command) {
        return command.size() > 1 && command[0] == 0xFF && command[1] == 0x45;
    });
    std::vector<int> after;
    if (closing == exchanges.rend())
        return after;
    for (auto exchange = closing.base(); exchange != exchanges.end(); ++exchange)
        after.push_back(static_cast<int>(exchange - exchanges.begin()) + 1);
    return after;
}

} // namespace tovex::test
