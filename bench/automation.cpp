// What the library costs a host, measured through the registered DLL with the log off.

#include "bare_socket.h"
#include "foundation/byte_text.h"
#include "harness.h"
#include "platform/registry.h"
#include "support/typelib/driver_rig.h"
#include "typelib/catalogue.h"

#include <psapi.h>

namespace tovex::bench
{
namespace
{

using test::DriverRig;

// Every function of its virtual table succeeds at once.
struct DoNothingObject
{
    using Function = HRESULT (*)();

    // Table is the only data member and the struct has no virtual functions, so it sits at offset
    // zero, where a COM caller looks for the virtual table pointer.
    DoNothingObject() : Table(Functions.data()) {}

    static inline const std::vector<Function> Functions{2 * MainMembers.size(), [] { return S_OK; }};
    const Function* Table;
};

// One operation for either side: a put followed by a get. The callable hides whose Invoke runs, so
// both sides get identical arguments and differ only in the dispatch.
template <class Invoke>
void WriteAndRead(Invoke invoke)
{
    Variant value(Currency::FromWhole(12));
    // A property put has to pass its new value as a named argument with this identifier; the two
    // ones in the next line count the arguments and the named ones among them.
    DISPID valueName = DISPID_PROPERTYPUT;
    DISPPARAMS write{&value, &valueName, 1, 1};
    DISPPARAMS read{};
    OleCheck(invoke(DISPATCH_PROPERTYPUT, &write, nullptr));
    OleCheck(invoke(DISPATCH_PROPERTYGET, &read, value.Put()));
}

// Times the driver's own Invoke against ITypeInfo::Invoke on an object that does nothing. Both pay
// for late binding, so the ratio shows what the driver adds to it.
void LateBoundProperty()
{
    const DriverRig rig;
    IDispatch& driver = rig.Driver.Dispatch();
    ComPtr<ITypeInfo> info;
    OleCheck(driver.GetTypeInfo(0, LOCALE_USER_DEFAULT, info.Put()));
    const DISPID price = FindProperty(L"Price")->MemId;
    DoNothingObject nothing;

    const auto ours = [&](WORD kind, DISPPARAMS* arguments, VARIANT* result) {
        return driver.Invoke(price, IID_NULL, LOCALE_USER_DEFAULT, kind, arguments, result, nullptr, nullptr);
    };
    // The type information works out which table slot to call and reaches it through the object's
    // first pointer, so a bare table is enough of an object here.
    const auto baseline = [&](WORD kind, DISPPARAMS* arguments, VARIANT* result) {
        return info->Invoke(&nothing, price, kind, arguments, result, nullptr, nullptr);
    };
    ReportRatio(
        "late-bound write and read / do-nothing object", 1.5, [&] { WriteAndRead(ours); },
        [&] { WriteAndRead(baseline); });
}

void Command()
{
    DriverRig rig;
    rig.Device.SetRecording(false);
    const auto command = [&] { DrvCheck(rig.Driver, rig.Driver.GetShortECRStatus()); };
    // Run once before the timing, so that the two properties read next hold the frame and the
    // answer of this very command. The bare socket then replays the same frame and waits for the
    // same number of bytes.
    command();
    const Bytes frame = HexToStr(rig.Driver.Get_ECRInput());
    const Bytes answer = HexToStr(rig.Driver.Get_ECROutput());

    const Peer theirs;
    BareSocket bare(theirs.Server.Port());
    ReportRatio("command through the DLL / bare socket loop", 1.5, command,
                [&] { bare.Exchange(frame, answer.size()); });
}

// The rig keeps a first object alive throughout, so what is timed is the cost of one more.
// SaveParams comes first so that the key exists and has values to list.
void SecondObject()
{
    const std::wstring path = L"SOFTWARE\\Zenmar\\Tovex\\Param";
    const DriverRig rig;
    DrvCheck(rig.Driver, rig.Driver.SaveParams());
    const std::vector<std::wstring> names = RegistryKey::Open(RegistryRoot::CurrentUser, path).value().ValueNames();

    const auto readValues = [&] {
        HKEY key = nullptr;
        RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key);
        for (const std::wstring& name : names)
        {
            BYTE data[1024];
            // Set afresh for each value, because RegQueryValueExW overwrites it with the length of
            // what it read.
            DWORD size = sizeof data;
            RegQueryValueExW(key, name.c_str(), nullptr, nullptr, data, &size);
        }
        RegCloseKey(key);
    };
    // The returned client is dropped at once, so its destruction is part of the timed call.
    ReportRatio(
        "creating a second object / reading its registry values", 5, [] { Tovex_create(); }, readValues);
}

double ResidentKilobytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.WorkingSetSize) / 1024;
}

void IdleMemory()
{
    // Enough of them to outweigh what the heap already has in reserve.
    constexpr int Count = 500;

    // Made before the first reading, so that what only the first object costs is not spread over
    // the others.
    const DriverRig rig;
    const double before = ResidentKilobytes();
    std::vector<DriverClient> objects(Count);
    std::ranges::generate(objects, Tovex_create);
    // The vector still holds the objects at the second reading. A growth of 51,200 KB over 500 of
    // them, for example, is reported as 102.4 KB each.
    ReportAmount("memory of an idle object", 1024, (ResidentKilobytes() - before) / Count, "KB");
}

double ProcessCpuMilliseconds()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto ticks = [](FILETIME time) {
        // The high half counts in units of 2^32 ticks. A sum of 25,000 ticks comes out below as
        // 2.5 ms.
        return static_cast<double>(time.dwHighDateTime) * 4294967296.0 + time.dwLowDateTime;
    };
    return (ticks(kernel) + ticks(user)) / 10'000; // of 100 ns
}

void IdleCpu()
{
    constexpr int Count = 50;
    constexpr int Seconds = 2;

    const DriverRig rig;
    std::vector<DriverClient> objects(Count);
    for (DriverClient& object : objects)
    {
        object = Tovex_create();
        // Makes the plug-ins, and with them the threads that wait for work.
        DrvCheck(object, object.PluginsUpdateSettings());
    }
    // Read after the objects are ready, so that only their waiting counts; this thread sleeps
    // through the interval. With 50 objects and 2 seconds, 10 ms of CPU time gives 0.1 ms/s, which
    // is over the limit, and 5 ms just meets it.
    const double before = ProcessCpuMilliseconds();
    Sleep(Seconds * 1000);
    ReportAmount("CPU of an idle object", 0.05, (ProcessCpuMilliseconds() - before) / Seconds / Count, "ms/s");
}

const Benchmark lateBound("automation/property", LateBoundProperty);
const Benchmark command("automation/command", Command);
const Benchmark secondObject("automation/creation", SecondObject);
const Benchmark idleMemory("automation/memory", IdleMemory);
const Benchmark idleCpu("automation/idle", IdleCpu);

} // namespace
} // namespace tovex::bench
