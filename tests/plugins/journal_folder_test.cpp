#include "foundation/folders.h"
#include "platform/registry.h"
#include "plugins/journal/journal_folder.h"
#include "plugins/journal/journal_params.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

TEST(JournalFolder, IsBesideTheLibraryUnlessTheSettingsSayOtherwise)
{
    EXPECT_EQ(ReadJournalDatabaseFolder(), GetModulePath() + L"Documents\\DB\\");
    RegistryKey::Create(RegistryRoot::CurrentUser, DriverKeyPath(L"DBPlugin")).WriteValue(L"FilePathDB", L"D:\\Чеки\\");
    EXPECT_EQ(ReadJournalDatabaseFolder(), L"D:\\Чеки\\");
}

TEST(JournalFiles, StayInTheirFoldersWhateverSerialNumberTheDeviceGives)
{
    TDBReceiptFileParams params;
    params.FilePathDB = ScratchPath(L"db");
    params.FilePathTxt = ScratchPath(L"txt");
    const struct
    {
        std::wstring Serial;
        std::wstring Name;
    } cases[] = {
        {L"9999078900001234", L"FS9999078900001234"},
        {L"..\\..\\x:y/z*?\"<>|\t", L"FS.._.._x_y_z_______"},
    };
    for (const auto& [serial, name] : cases)
    {
        EXPECT_EQ(params.DatabaseFileName(serial), ScratchPath(L"db\\") + name + L".db");
        EXPECT_THAT(params.TextFileName(serial, 7), testing::StartsWith(ScratchPath(L"txt\\") + name + L"_"));
        EXPECT_THAT(params.TextFileName(serial, 7), testing::EndsWith(L"_0007.txt"));
    }
}

} // namespace
} // namespace tovex::test
