// Asking after, starting and stopping Windows services.
#pragma once

#include <string>

namespace tovex
{

// The Service Control Manager's own numbers.
enum class ServiceState
{
    Stopped = 1,
    StartPending,
    StopPending,
    Running,
    ContinuePending,
    PausePending,
    Paused,
};

bool ServiceInstalled(const std::wstring& name);

// Stopped also for a service that cannot be asked.
ServiceState ServiceGetStatus(const std::wstring& name);

inline bool ServiceRunning(const std::wstring& name)
{
    return ServiceGetStatus(name) == ServiceState::Running;
}

// The service's command line, without quotes that surround the whole of it; empty when it cannot be read.
std::wstring GetServiceExecutablePath(const std::wstring& name);

// These wait, for a minute at most, until the service has settled, and tell whether it did so in the wanted state.
// False also for a service that cannot be opened; a refused request raises EOSError. ServiceStart makes the service
// start with Windows from then on.
bool ServiceStart(const std::wstring& name);
bool ServiceStop(const std::wstring& name);

} // namespace tovex
