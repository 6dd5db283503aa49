/*
 * Talks to the Service Control Manager by service name, with handles opened for each call and
 * closed again on return. Starting and stopping share one path: the request is sent, then
 * SettlesIn polls the status until the service leaves its pending states or time runs out. A
 * service that cannot be opened gives false, Stopped or an empty text, while a refused start or
 * stop raises.
 */
#include "devicelink/service_manager.h"

#include "platform/clock.h"
#include "platform/handle.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace tovex
{
namespace
{

constexpr int LongestWait = 60'000;

// A service's wait hint may be zero, or the whole time that it allows itself.
constexpr DWORD ShortestPause = 50;
constexpr DWORD LongestPause = 1000;

using ServiceHandle = Owned<SC_HANDLE, CloseServiceHandle>;

ServiceHandle Open(const std::wstring& name, DWORD access)
{
    // The manager's handle is closed on return; the service's handle does not depend on it and
    // stays valid.
    const ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
    return ServiceHandle(manager ? OpenServiceW(manager.get(), name.c_str(), access) : nullptr);
}

std::optional<SERVICE_STATUS> Query(const ServiceHandle& service)
{
    SERVICE_STATUS status{};
    return service && QueryServiceStatus(service.get(), &status) ? std::optional(status) : std::nullopt;
}

bool IsPending(DWORD state)
{
    return state != SERVICE_STOPPED && state != SERVICE_RUNNING && state != SERVICE_PAUSED;
}

// Polls at the pace the service hints at, within bounds: a hint of 0 pauses 50 ms, one of 30000
// pauses 1000 ms. A failed query ends the wait and gives false.
bool SettlesIn(const ServiceHandle& service, DWORD wantedState)
{
    const Deadline deadline(LongestWait);
    std::optional<SERVICE_STATUS> status = Query(service);
    while (status && IsPending(status->dwCurrentState) && !deadline.Expired())
    {
        const DWORD checkPoint = status->dwCheckPoint;
        SleepFor(std::clamp(status->dwWaitHint, ShortestPause, LongestPause));
        status = Query(service);
        // A checkpoint that falls back ends the wait, and the status just read decides: a service
        // that has meanwhile reached the wanted state still gives true.
        if (status && status->dwCheckPoint < checkPoint)
            break;
    }
    return status && status->dwCurrentState == wantedState;
}

std::wstring UnQuotedStr(std::wstring_view text)
{
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    const bool quoted = text.size() >= 2 && text.starts_with(L'"') && text.ends_with(L'"');
    return std::wstring(quoted ? text.substr(1, text.size() - 2) : text);
}

} // namespace

bool ServiceInstalled(const std::wstring& name)
{
    return Open(name, SERVICE_QUERY_STATUS) != nullptr;
}

ServiceState ServiceGetStatus(const std::wstring& name)
{
    const auto status = Query(Open(name, SERVICE_QUERY_STATUS));
    return status ? static_cast<ServiceState>(status->dwCurrentState) : ServiceState::Stopped;
}

std::wstring GetServiceExecutablePath(const std::wstring& name)
{
    const ServiceHandle service = Open(name, SERVICE_QUERY_CONFIG);
    if (!service)
        return {};

    // The texts follow the structure in the same block.
    DWORD size = 0;
    QueryServiceConfigW(service.get(), nullptr, 0, &size);
    // Whole structures keep the block aligned, and the extra one makes front() valid even for size
    // 0. With structures of 64 bytes, a size of 300 gives 5 of them, or 320 bytes.
    std::vector<QUERY_SERVICE_CONFIGW> block(size / sizeof(QUERY_SERVICE_CONFIGW) + 1);
    if (!QueryServiceConfigW(service.get(), block.data(), size, &size) || !block.front().lpBinaryPathName)
        return {};
    return UnQuotedStr(block.front().lpBinaryPathName);
}

bool ServiceStart(const std::wstring& name)
{
    const ServiceHandle service = Open(name, SERVICE_ALL_ACCESS);
    if (!service)
        return false;
    if (!StartServiceW(service.get(), 0, nullptr))
        RaiseLastOSError();

    const bool running = SettlesIn(service, SERVICE_RUNNING);
    // Reached once the start request was accepted, even if the service did not settle as running.
    ChangeServiceConfigW(service.get(), SERVICE_NO_CHANGE, SERVICE_AUTO_START, SERVICE_NO_CHANGE, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr, nullptr);
    return running;
}

bool ServiceStop(const std::wstring& name)
{
    const ServiceHandle service = Open(name, SERVICE_STOP | SERVICE_QUERY_STATUS);
    if (!service)
        return false;
    if (SERVICE_STATUS status{}; !ControlService(service.get(), SERVICE_CONTROL_STOP, &status))
        RaiseLastOSError();
    return SettlesIn(service, SERVICE_STOPPED);
}

} // namespace tovex
