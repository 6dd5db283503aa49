/*
 * Checks files, folders, INI text and the registry by writing to them and reading back. The file
 * tests work on scratch paths, and the registry test removes the key it creates. Failures are
 * checked as closely as successes: what remains on disk after a failed write, and which reads give
 * no value and which raise.
 */
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/ini_file.h"
#include "platform/registry.h"
#include "support/checks.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

TEST(Storage, AFailedWriteLeavesTheOldFileAndNothingElse)
{
    const std::wstring path = ScratchPath(L"a\\б\\чек.txt");
    ASSERT_TRUE(CreateFolders(ExtractFilePath(path)));
    WriteTextFile(path, L"старый");
    {
        // The open handle shares the file for reading only, so it can be neither overwritten nor
        // replaced. The block closes the handle before the content is checked.
        const Handle reader(
            CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        EXPECT_THAT(FailureOf([&] { WriteTextFile(path, L"новый"); }),
                    testing::StartsWith(L"Cannot create file \"" + path));
    }
    EXPECT_EQ(ReadTextFile(path), L"старый");
    // Finding only the original name shows that the failed write left no extra file in the folder.
    EXPECT_THAT(FindFiles(ExtractFilePath(path) + L"*"), testing::ElementsAre(L"чек.txt"));
}

TEST(Storage, FilesAndFoldersAreFoundApart)
{
    ASSERT_TRUE(CreateFolders(ScratchPath(L"поиск\\20260101")));
    WriteFileData(ScratchPath(L"поиск\\20260102"), Bytes{1});
    EXPECT_THAT(FindFiles(ScratchPath(L"поиск\\*")), testing::ElementsAre(L"20260102"));
    EXPECT_THAT(FindFolders(ScratchPath(L"поиск\\*")), testing::ElementsAre(L"20260101"));
}

TEST(Storage, AppendingAddsToAnExistingFileOnly)
{
    const std::wstring path = ScratchPath(L"прошивка.bin");
    // Appending to a missing file neither creates it nor raises, and the same holds when its
    // folder is missing.
    AppendFileData(path, Bytes{1});
    AppendFileData(ScratchPath(L"нет\\прошивка.bin"), Bytes{1});
    EXPECT_THAT(FindFiles(ScratchPath(L"*")), testing::IsEmpty());

    WriteFileData(path, Bytes{1});
    AppendFileData(path, Bytes{2, 3});
    EXPECT_EQ(ReadFileData(path), (Bytes{1, 2, 3}));
}

TEST(Storage, AnIniFileIgnoresCaseAndKeepsOrder)
{
    // The key before the first section and the comment are dropped, and the spaces around names
    // and values are trimmed. Of two equal keys the first one is read, and a value begins after
    // the first equals sign, so URL holds a=b.
    IniFile ini = IniFile::Parse(L"stray=1\n[ Порт ]\n; Speed=1\n speed = 9600 \nspeed=2\nURL=a=b\n");
    EXPECT_EQ(ini.ReadInteger(L"ПОРТ", L"Speed"), 9600);
    EXPECT_EQ(ini.ReadInteger(L"Порт", L"URL"), std::nullopt);
    ini.WriteBool(L"Log", L"On", true);
    // The write changes the first of the two equal keys and keeps the spelling already there. The
    // new Log section was written earlier but still stands last.
    ini.WriteInteger(L"порт", L"SPEED", 4800);
    EXPECT_EQ(ini.Text(), L"[Порт]\r\nspeed=4800\r\nspeed=2\r\nURL=a=b\r\n[Log]\r\nOn=1\r\n");
}

TEST(Storage, RegistryValuesKeepTheirTypes)
{
    const std::wstring path = L"\\SOFTWARE\\Sample\\Inner";
    // The text is long enough that a small fixed buffer could not hold it.
    const std::wstring longText(2000, L'я');
    EXPECT_FALSE(RegistryKey::Open(RegistryRoot::CurrentUser, path));
    RegistryKey key = RegistryKey::Create(RegistryRoot::CurrentUser, path);
    key.WriteInteger(L"Number", -5);
    key.WriteString(L"Text", longText);

    EXPECT_EQ(key.ReadInteger(L"Number"), -5);
    EXPECT_EQ(key.ReadString(L"Text"), longText);
    EXPECT_EQ(key.ReadString(L"Missing"), std::nullopt);
    // A missing value gives no result, but one of another type raises an error that names it.
    EXPECT_EQ(FailureOf([&] { key.ReadInteger(L"Text"); }), L"Invalid data type for 'Text'");

    // Deleting the parent removes Inner with it, which also restores the state that the first
    // check of this test expects.
    EXPECT_TRUE(RegistryKey::DeleteTree(RegistryRoot::CurrentUser, L"\\SOFTWARE\\Sample"));
    EXPECT_FALSE(RegistryKey::Open(RegistryRoot::CurrentUser, L"\\SOFTWARE\\Sample"));
}

} // namespace
} // namespace tovex::test
