// A Windows service that does nothing but change its state. Its argument says how it starts:
// "run" (the default), "pause" to settle in the wrong state, or "hang" to stay pending for good.

#include <windows.h>

#include <string_view>

namespace
{

std::string_view behaviour = "run";
SERVICE_STATUS_HANDLE statusHandle;
HANDLE stopRequest;

void Report(DWORD state)
{
    SERVICE_STATUS status{
        .dwServiceType = SERVICE_WIN32_OWN_PROCESS, .dwCurrentState = state, .dwControlsAccepted = SERVICE_ACCEPT_STOP};
    SetServiceStatus(statusHandle, &status);
}

void WINAPI HandleControl(DWORD control)
{
    if (control != SERVICE_CONTROL_STOP)
        return;
    Report(SERVICE_STOP_PENDING);
    SetEvent(stopRequest);
}

void WINAPI Serve(DWORD, wchar_t** arguments)
{
    stopRequest = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    statusHandle = RegisterServiceCtrlHandlerW(arguments[0], HandleControl);
    Report(SERVICE_START_PENDING);
    if (behaviour != "hang")
        Report(behaviour == "pause" ? SERVICE_PAUSED : SERVICE_RUNNING);
    WaitForSingleObject(stopRequest, INFINITE);
    Report(SERVICE_STOPPED);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        behaviour = argv[1];
    wchar_t anyName[] = L"";
    const SERVICE_TABLE_ENTRYW table[] = {{anyName, Serve}, {}};
    return StartServiceCtrlDispatcherW(table) ? 0 : 1;
}
