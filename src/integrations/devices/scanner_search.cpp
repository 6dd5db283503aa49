#include "integrations/devices/scanner_search.h"

#include "devicelink/device_ports.h"

#include <thread>
#include <vector>

namespace tovex
{

namespace
{

// One port's query. A port that cannot be opened, stays silent or answers wrongly has no scanner.
struct ScannerQuery
{
    int ComNumber = 0;
    std::optional<TMerkanDeviceInfoRec> DeviceInfo;

    void Run()
    {
        try
        {
            DeviceInfo = TMerkanScanner(ComNumber).GetDeviceInfo();
        }
        catch (const std::exception&)
        {
            DeviceInfo.reset();
        }
    }
};

} // namespace

std::optional<FoundScanner> SearchScanner()
{
    std::vector<ScannerQuery> queries;
    for (const DevicePort& port : TDevicePorts::GetSystemPorts())
        queries.push_back({.ComNumber = port.Number});
    {
        // The threads end before the results are read: joining them publishes what each one wrote.
        std::vector<std::jthread> threads;
        threads.reserve(queries.size());
        for (ScannerQuery& query : queries)
            threads.emplace_back([&query] { query.Run(); });
    }
    for (const ScannerQuery& query : queries)
        if (query.DeviceInfo)
            return FoundScanner{query.ComNumber, *query.DeviceInfo};
    return std::nullopt;
}

} // namespace tovex
