/*
 * Gives a test its own registry and folders by redirecting two predefined keys and the folder
 * variables for the whole process. Sandbox first makes a fresh name, on which the folders and both
 * registry roots depend, then the folders, then the two hives. A PrivateHive builds its root under
 * the real key and only then overrides that key. The scratch paths are built from the same global
 * name, so they make sense only once a Sandbox exists. As the redirection is process-wide, two
 * sandboxes must not overlap.
 */
#include "support/sandbox.h"

#include <windows.h>

#include <filesystem>
#include <span>
#include <system_error>
#include <vector>

// The only call that deletes a registry link rather than what it points to.
extern "C" LONG NTAPI NtDeleteKey(HANDLE key);

namespace tovex::test
{
namespace
{

namespace fs = std::filesystem;

// Cryptography, sockets, fonts, time zones and COM are configured here.
constexpr const wchar_t* SharedMachineKeys[] = {
    L"System",
    L"Software\\Classes",
    L"Software\\Microsoft\\Cryptography",
    L"Software\\Microsoft\\Windows NT",
};

constexpr const wchar_t* FolderVariables[] = {L"APPDATA", L"LOCALAPPDATA", L"ProgramData", L"TEMP", L"TMP"};

// Never repeats, so that what a crashed or untidy test left behind cannot reach another.
std::wstring sandboxName;

fs::path SandboxFolder()
{
    return L"C:\\tests\\" + sandboxName;
}

fs::path ProgramFolder()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path();
}

void Check(LSTATUS status)
{
    if (status != ERROR_SUCCESS)
        throw std::system_error(status, std::system_category(), "Cannot make a private registry");
}

HKEY CreateKey(HKEY parent, const std::wstring& path, DWORD options = 0)
{
    HKEY key = nullptr;
    Check(RegCreateKeyExW(parent, path.c_str(), 0, nullptr, options, KEY_ALL_ACCESS, nullptr, &key, nullptr));
    return key;
}

HKEY LinkToMachineKey(HKEY root, const std::wstring& path)
{
    // Ordinary parent keys come first, so that the link option applies to the last part alone;
    // "System" has no parent to make.
    if (const auto end = path.rfind(L'\\'); end != path.npos)
        RegCloseKey(CreateKey(root, path.substr(0, end)));
    const HKEY link = CreateKey(root, path, REG_OPTION_CREATE_LINK | REG_OPTION_VOLATILE);
    const std::wstring target = L"\\Registry\\Machine\\" + path;
    // The link target is stored without a closing null, hence the size of the bare characters in
    // bytes.
    Check(RegSetValueExW(link, L"SymbolicLinkValue", 0, REG_LINK, reinterpret_cast<const BYTE*>(target.data()),
                         target.size() * sizeof(wchar_t)));
    return link;
}

} // namespace

class Sandbox::PrivateHive
{
public:
    PrivateHive(HKEY hive, std::span<const wchar_t* const> sharedKeys)
        : FHive(hive), FRoot(CreateKey(hive, L"Software\\TovexTests\\" + sandboxName))
    {
        for (const wchar_t* path : sharedKeys)
            FLinks.push_back(LinkToMachineKey(FRoot, path));
        // Last, because until here FHive has to mean the real key, under which the root is
        // created.
        Check(RegOverridePredefKey(FHive, FRoot));
    }

    ~PrivateHive()
    {
        RegOverridePredefKey(FHive, nullptr);
        for (const HKEY link : FLinks)
        {
            // Links go before the tree, so that deleting the tree cannot follow one into the
            // machine's own keys.
            NtDeleteKey(link);
            RegCloseKey(link);
        }
        RegDeleteTreeW(FRoot, nullptr);
        RegDeleteKeyW(FRoot, L"");
        RegCloseKey(FRoot);
    }

private:
    HKEY FHive;
    HKEY FRoot;
    std::vector<HKEY> FLinks;
};

Sandbox::Sandbox()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    sandboxName = std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(now.QuadPart);

    // Also makes the sandbox folder itself, which create_directory below needs as an existing
    // parent.
    fs::create_directories(ScratchFolder());
    for (const wchar_t* variable : FolderVariables)
    {
        const fs::path folder = SandboxFolder() / variable;
        fs::create_directory(folder);
        _wputenv_s(variable, folder.c_str());
    }
    FUser = std::make_unique<PrivateHive>(HKEY_CURRENT_USER, std::span<const wchar_t* const>());
    FMachine = std::make_unique<PrivateHive>(HKEY_LOCAL_MACHINE, SharedMachineKeys);
}

Sandbox::~Sandbox()
{
    // A file that is still open stays until ./dev next starts Wine.
    std::error_code ignored;
    // The hives are members, so they are still in force here and are undone after this body, the
    // machine's first.
    fs::remove_all(SandboxFolder(), ignored);
}

std::wstring ScratchFolder()
{
    return SandboxFolder() / L"scratch";
}

std::wstring ScratchPath(std::wstring_view name)
{
    return fs::path(ScratchFolder()) / name;
}

std::wstring BuiltPath(std::wstring_view name)
{
    return (ProgramFolder() / name).lexically_normal();
}

std::wstring SourcePath(std::wstring_view name)
{
    // Programs lie in build/<preset>/bin.
    return (ProgramFolder() / L"../../.." / name).lexically_normal();
}

} // namespace tovex::test
