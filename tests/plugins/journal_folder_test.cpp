#include "foundation/folders.h"
#include "platform/registry.h"
#include "plugins/journal/journal_folder.h"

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

} // namespace
} // namespace tovex::test
