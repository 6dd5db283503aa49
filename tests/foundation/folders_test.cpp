#include "foundation/folders.h"

#include "foundation/table_window.h"
#include "platform/files.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

TEST(Folders, AreMadeOnFirstUseExceptForTables)
{
    const std::wstring logs = JoinPath(KnownFolder(AppData::AllUsers), L"TestTovex\\Tovex\\Logs");
    EXPECT_EQ(GetDefaultLogFileName(), logs + L"\\Tovex.log");
    EXPECT_TRUE(FolderExists(logs));

    const std::wstring user = JoinPath(KnownFolder(AppData::CurrentUser), L"TestTovex\\Tovex");
    EXPECT_EQ(GetBackupTablesPath(), user + L"\\Tables");
    EXPECT_TRUE(FolderExists(user));
    EXPECT_FALSE(FolderExists(user + L"\\Tables"));

    EXPECT_TRUE(FileExists(GetModulePath() + L"foundation_tests.exe"));
}

TEST(TableWindow, IsRestoredOnlyFromAllFourValues)
{
    const WindowBounds bounds{-10, 20, 640, 480};
    SaveTableWindowParams(3, bounds, GetRegRootKey(1));
    EXPECT_EQ(ReadTableWindowParams(3, RegistryRoot::CurrentUser), bounds);
    EXPECT_EQ(ReadTableWindowParams(3, RegistryRoot::LocalMachine), std::nullopt);
    EXPECT_EQ(ReadTableWindowParams(4, RegistryRoot::CurrentUser), std::nullopt);

    RegistryKey key = RegistryKey::Create(RegistryRoot::CurrentUser, L"SOFTWARE\\Zenmar\\Tovex\\TableParams");
    EXPECT_EQ(key.ReadInteger(L"Table3.Heigth"), 480);
    key.WriteString(L"Table3.Heigth", L"tall");
    EXPECT_EQ(ReadTableWindowParams(3, RegistryRoot::CurrentUser), std::nullopt);
}

} // namespace
} // namespace tovex::test
