#include "support/test_service.h"

#include "platform/text.h"
#include "support/checks.h"
#include "support/sandbox.h"

namespace tovex::test
{
namespace
{

using ServiceHandle = Owned<SC_HANDLE, CloseServiceHandle>;

ServiceHandle Manager()
{
    return ServiceHandle(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
}

ServiceHandle Open(const std::wstring& name)
{
    return ServiceHandle(OpenServiceW(Manager().get(), name.c_str(), SERVICE_ALL_ACCESS));
}

SERVICE_STATUS_PROCESS StatusOf(const ServiceHandle& service)
{
    SERVICE_STATUS_PROCESS status{.dwCurrentState = SERVICE_STOPPED};
    DWORD size = 0;
    QueryServiceStatusEx(service.get(), SC_STATUS_PROCESS_INFO, reinterpret_cast<BYTE*>(&status), sizeof status, &size);
    return status;
}

void Remove(const std::wstring& name)
{
    if (const ServiceHandle service = Open(name))
    {
        // A service that is pending takes no requests.
        if (SERVICE_STATUS ignored; !ControlService(service.get(), SERVICE_CONTROL_STOP, &ignored))
            TerminateProcess(Handle(OpenProcess(PROCESS_TERMINATE, FALSE, StatusOf(service).dwProcessId)).Get(), 1);
        Eventually([&] { return StatusOf(service).dwCurrentState == SERVICE_STOPPED; });
        DeleteService(service.get());
    }
    Eventually([&] { return !Open(name); });
}

} // namespace

TestService::TestService(const std::wstring& name, const std::wstring& argument)
    : FLock(name), FName(name), FProgram(ScratchPath(name + L".exe"))
{
    // A test that crashed may have left it installed.
    Remove(name);

    const std::wstring commandLine = Trim(L'"' + FProgram + L"\" " + argument);
    if (!CopyFileW(BuiltPath(L"test_service.exe").c_str(), FProgram.c_str(), FALSE) ||
        !ServiceHandle(CreateServiceW(Manager().get(), name.c_str(), nullptr, 0, SERVICE_WIN32_OWN_PROCESS,
                                      SERVICE_DEMAND_START, SERVICE_ERROR_IGNORE, commandLine.c_str(), nullptr, nullptr,
                                      nullptr, nullptr, nullptr)))
        RaiseLastOSError();
}

TestService::~TestService()
{
    Remove(FName);
}

DWORD TestService::StartType() const
{
    QUERY_SERVICE_CONFIGW block[64]{};
    DWORD size = 0;
    if (!QueryServiceConfigW(Open(FName).get(), block, sizeof block, &size))
        RaiseLastOSError();
    return block->dwStartType;
}

} // namespace tovex::test
