// Tovex.dll as a file: what it needs of the machine and what it says of itself.

#include "support/sandbox.h"

#include <gmock/gmock.h>
#include <windows.h>

#include <vector>

namespace tovex::test
{
namespace
{

// Reads the import table of a loaded module. An HMODULE is the address where the module starts, so
// the offsets in its headers can be added to it directly; in a file on disk they would first have
// to be translated by section.
std::vector<std::string> ImportedLibraries(HMODULE module)
{
    const auto* base = reinterpret_cast<const char*>(module);
    const auto* headers =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const DWORD table = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;

    std::vector<std::string> names;
    // A descriptor with a zero Name ends the table. Names are lowered in place, since their case
    // is up to the linker and the list to compare with is in lower case.
    for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + table); entry->Name != 0; ++entry)
        CharLowerA(names.emplace_back(base + entry->Name).data());
    return names;
}

TEST(LibraryFile, ImportsOnlyLibrariesThatWindowsHas)
{
    const std::string windowsLibraries[] = {
        "advapi32.dll", "bcrypt.dll", "comctl32.dll", "comdlg32.dll", "crypt32.dll",  "gdi32.dll",    "iphlpapi.dll",
        "kernel32.dll", "msvcrt.dll", "normaliz.dll", "ole32.dll",    "oleaut32.dll", "setupapi.dll", "shell32.dll",
        "shlwapi.dll",  "user32.dll", "uxtheme.dll",  "version.dll",  "winmm.dll",    "winspool.drv", "ws2_32.dll",
    };
    const HMODULE module = LoadLibraryW(BuiltPath(L"Tovex.dll").c_str());
    ASSERT_NE(module, nullptr) << GetLastError();

    const auto imports = ImportedLibraries(module);
    // Each also holds for an empty list, so one library that must be there proves that the table
    // was read.
    EXPECT_THAT(imports, testing::Contains("kernel32.dll"));
    EXPECT_THAT(imports, testing::Each(testing::AnyOfArray(windowsLibraries)));
}

TEST(LibraryFile, CarriesItsVersion)
{
    const std::wstring path = BuiltPath(L"Tovex.dll");
    std::vector<char> block(GetFileVersionInfoSizeW(path.c_str(), nullptr));
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, block.size(), block.data()));

    VS_FIXEDFILEINFO* info = nullptr;
    UINT size = 0;
    // The pointer leads into block, which has to outlive it.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &size));
    // The high word is the major number and the low word the minor one, so 0x00010000 is 1.0, and
    // the whole version is 1.0.0.0.
    EXPECT_EQ(info->dwFileVersionMS, 0x0001'0000u);
    EXPECT_EQ(info->dwFileVersionLS, 0u);
}

} // namespace
} // namespace tovex::test
