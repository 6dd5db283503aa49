// What a long day leaves behind in the host: the handles, threads and private memory that a shop's till would
// accumulate over many receipts and many objects, and whether objects on threads of their own disturb each other.
//
// The register of the long runs lives in a process of its own, so that its growing archive does not count as ours.

#include "bare_socket.h"
#include "foundation/byte_text.h"
#include "harness.h"
#include "platform/handle.h"
#include "support/checks.h"
#include "support/sandbox.h"
#include "support/typelib/driver_rig.h"

#include <fmt/core.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <tlhelp32.h>

namespace tovex::bench
{
namespace
{

using namespace std::chrono_literals;
using test::DriverRig;

// What the process holds at one moment.
struct Holdings
{
    static Holdings Now()
    {
        // Lets the threads that just finished their work leave, as a host would between two customers.
        Sleep(500);
        Holdings now;
        now.Handles = CountHandles();
        now.Threads = CountThreads();
        now.PrivateKilobytes = CountPrivateKilobytes();
        return now;
    }

    // Wine answers none for the process's handle count, so the table is probed, a value at a time.
    static int CountHandles()
    {
        constexpr std::uintptr_t Highest = 0x20000;
        int count = 0;
        for (std::uintptr_t value = 4; value < Highest; value += 4)
        {
            DWORD flags = 0;
            count += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) != 0;
        }
        return count;
    }

    // Nor its private bytes: the committed private pages of the address space are summed instead.
    static double CountPrivateKilobytes()
    {
        double bytes = 0;
        MEMORY_BASIC_INFORMATION region{};
        for (auto* address = static_cast<const char*>(nullptr);
             VirtualQuery(address, &region, sizeof region) == sizeof region;
             address = static_cast<const char*>(region.BaseAddress) + region.RegionSize)
        {
            if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
                bytes += static_cast<double>(region.RegionSize);
        }
        return bytes / 1024;
    }

    static int CountThreads()
    {
        const Handle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
        THREADENTRY32 entry{.dwSize = sizeof entry};
        int count = 0;
        for (BOOL more = Thread32First(snapshot.Get(), &entry); more; more = Thread32Next(snapshot.Get(), &entry))
            count += entry.th32OwnerProcessID == GetCurrentProcessId();
        return count;
    }

    double Handles = 0;
    double Threads = 0;
    double PrivateKilobytes = 0;
};

void ReportGrowth(std::string_view after, const Holdings& before, const Holdings& now)
{
    ReportAmount(fmt::format("handles gained after {}", after), 0, now.Handles - before.Handles, "");
    ReportAmount(fmt::format("threads gained after {}", after), 0, now.Threads - before.Threads, "");
    ReportAmount(fmt::format("private memory gained after {}", after), 1024,
                 now.PrivateKilobytes - before.PrivateKilobytes, "KB");
}

// The simulator program beside this one, its tape going to a scratch file.
class RegisterProcess
{
public:
    RegisterProcess()
    {
        SECURITY_ATTRIBUTES inherited{.nLength = sizeof inherited, .bInheritHandle = TRUE};
        const Handle tape(CreateFileW(test::ScratchPath(L"tape.txt").c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                      &inherited, CREATE_ALWAYS, 0, nullptr));
        STARTUPINFOW start{
            .cb = sizeof start, .dwFlags = STARTF_USESTDHANDLES, .hStdOutput = tape.Get(), .hStdError = tape.Get()};
        PROCESS_INFORMATION started{};
        std::wstring commandLine = L"\"" + test::BuiltPath(L"simulator.exe") + L"\"";
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &started))
            RaiseLastOSError();
        FProcess = Handle(started.hProcess);
        CloseHandle(started.hThread);
        FPort = AwaitPort();
    }
    RegisterProcess(const RegisterProcess&) = delete;
    ~RegisterProcess() { TerminateProcess(FProcess.Get(), 0); }

    // A driver object that talks to it, connected.
    DriverClient Connect() const
    {
        DriverClient driver = Tovex_create();
        test::PointAt(driver, FPort);
        DrvCheck(driver, driver.Connect());
        return driver;
    }

private:
    // The program takes a free port and prints "port N" once it listens there.
    static std::uint16_t AwaitPort()
    {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        for (std::string tape; std::chrono::steady_clock::now() < deadline; Sleep(50))
        {
            tape = ReadTape();
            if (tape.starts_with("port ") && tape.find('\n') != std::string::npos)
                return static_cast<std::uint16_t>(std::stoi(tape.substr(5)));
        }
        throw std::runtime_error("The simulator did not start");
    }

    static std::string ReadTape()
    {
        const Handle tape(CreateFileW(test::ScratchPath(L"tape.txt").c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
        char start[64]{};
        DWORD read = 0;
        ReadFile(tape.Get(), start, sizeof start - 1, &read, nullptr);
        return {start, read};
    }

    Handle FProcess;
    std::uint16_t FPort = 0;
};

void SellOneItem(const DriverClient& driver)
{
    driver.Set_CheckType(1);
    driver.Set_Quantity(1);
    driver.Set_Price(Currency::FromWhole(10));
    driver.Set_Tax1(1);
    driver.Set_StringForPrinting(L"Товар");
    DrvCheck(driver, driver.FNOperation());
    driver.Set_Summ1(Currency::FromWhole(10));
    driver.Set_StringForPrinting(L"");
    DrvCheck(driver, driver.FNCloseCheckEx());
}

void ManyReceipts()
{
    constexpr int Receipts = 10'000;

    const ComApartment apartment;
    test::RegisterDriver();
    const RegisterProcess device;
    const DriverClient driver = device.Connect();
    driver.Set_AutoOpenSession(true);
    for (int receipt = 0; receipt < 200; ++receipt)
        SellOneItem(driver);

    const Holdings before = Holdings::Now();
    for (int receipt = 0; receipt < Receipts; ++receipt)
        SellOneItem(driver);
    ReportGrowth("10,000 receipts", before, Holdings::Now());
}

void ManyObjects()
{
    constexpr int Objects = 2'000;

    const ComApartment apartment;
    test::RegisterDriver();
    const RegisterProcess device;
    const auto useOne = [&] {
        const DriverClient driver = device.Connect();
        DrvCheck(driver, driver.GetShortECRStatus());
    };
    for (int object = 0; object < 20; ++object)
        useOne();

    const Holdings before = Holdings::Now();
    for (int object = 0; object < Objects; ++object)
        useOne();
    ReportGrowth("2,000 objects", before, Holdings::Now());
}

// One object on a thread of its own, with a register of its own; counts what went wrong rather than raising, since
// another thread reads the count.
void SellOnAThread(int receipts, std::atomic<int>& failures)
{
    try
    {
        DriverRig rig;
        rig.Device.SetRecording(false);
        rig.Driver.Set_AutoOpenSession(true);
        for (int receipt = 0; receipt < receipts; ++receipt)
            SellOneItem(rig.Driver);
        const sim::Device state = rig.Device.State();
        const auto& sold = state.Shift.Receipts;
        failures += static_cast<int>(sold.size()) != receipts;
        for (const auto& receipt : sold)
            failures += receipt.Items.size() != 1;
    }
    catch (const std::exception&)
    {
        ++failures;
    }
}

// The same exchanges as a status request, by bare sockets, each thread with a register of its own.
void ExchangeOnAThread(int exchanges, const Bytes& frame, std::size_t answerSize)
{
    const Peer device;
    BareSocket bare(device.Server.Port());
    for (int exchange = 0; exchange < exchanges; ++exchange)
        bare.Exchange(frame, answerSize);
}

double SecondsOnThreads(int threads, const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::jthread> workers;
    for (int thread = 0; thread < threads; ++thread)
        workers.emplace_back(work);
    workers.clear();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// How much longer a thread's work takes with seven others at the same work beside it.
double Slowdown(const std::function<void()>& work)
{
    constexpr int Threads = 8;

    SecondsOnThreads(1, work);
    const double alone = SecondsOnThreads(1, work);
    return SecondsOnThreads(Threads, work) / alone;
}

// Wine's server serialises part of every socket call, so eight threads of anything slow each other down; the row
// compares the driver's slowdown with that of bare sockets doing the same exchanges.
void ObjectsOnThreads()
{
    constexpr int Receipts = 200;
    constexpr int ExchangesPerReceipt = 3;

    test::RegisterDriver();
    std::atomic<int> failures = 0;
    const double ours = Slowdown([&] { SellOnAThread(Receipts, failures); });
    ReportAmount("receipts lost, doubled or failed among eight objects on eight threads", 0, failures, "");

    Bytes frame, answer;
    {
        DriverRig rig;
        DrvCheck(rig.Driver, rig.Driver.GetShortECRStatus());
        frame = HexToStr(rig.Driver.Get_ECRInput());
        answer = HexToStr(rig.Driver.Get_ECROutput());
    }
    const double bare = Slowdown([&] { ExchangeOnAThread(Receipts * ExchangesPerReceipt, frame, answer.size()); });
    ReportAmount("slowdown of eight objects on eight threads / of eight bare socket loops", 1.5, ours / bare, "");
}

const Benchmark manyReceipts("endurance/receipts", ManyReceipts);
const Benchmark manyObjects("endurance/objects", ManyObjects);
const Benchmark objectsOnThreads("endurance/threads", ObjectsOnThreads);

} // namespace
} // namespace tovex::bench
