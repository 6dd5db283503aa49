// The private registry and folders in which every test runs, and where a test finds files.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tovex::test
{

// While it lives, HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE are empty but for the keys that Windows itself needs, and
// APPDATA, LOCALAPPDATA, ProgramData, TEMP and TMP name empty folders. Child processes inherit the folders, not the
// registry; HKEY_CLASSES_ROOT stays shared. The test programs' main makes one for each test.
class Sandbox
{
public:
    Sandbox();
    ~Sandbox();

private:
    class PrivateHive;

    std::unique_ptr<PrivateHive> FUser;
    std::unique_ptr<PrivateHive> FMachine;
};

// A folder that is empty when the test starts and removed when it ends; without a final backslash.
std::wstring ScratchFolder();
std::wstring ScratchPath(std::wstring_view name);

// A file beside the running program, such as "Tovex.dll" or a program of tests/support/programs.
std::wstring BuiltPath(std::wstring_view name);

// A file of the source tree, such as "po/en.po".
std::wstring SourcePath(std::wstring_view name);

} // namespace tovex::test
