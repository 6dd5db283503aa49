// A real service under the Service Control Manager, standing in for one of the driver's sibling services.
#pragma once

#include "support/machine_lock.h"

namespace tovex::test
{

// Installed, but not started, while the object lives. Its program lies in the test's scratch folder.
class TestService
{
public:
    // The argument is that of tests/support/programs/test_service.cpp.
    explicit TestService(const std::wstring& name, const std::wstring& argument = {});
    ~TestService();

    const std::wstring& Program() const { return FProgram; }
    DWORD StartType() const;

private:
    MachineLock FLock;
    std::wstring FName;
    std::wstring FProgram;
};

} // namespace tovex::test
