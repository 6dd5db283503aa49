#include "foundation/folders.h"
#include "foundation/translation.h"
#include "platform/files.h"
#include "support/sandbox.h"
#include "support/typelib/driver_rig.h"
#include "support/window_robot.h"
#include "typelib/driver.h"
#include "ui/kit/dialog.h"
#include "ui/pages/driver_pages.h"

#include <gmock/gmock.h>

namespace tovex::ui
{
namespace
{

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

class DriverPages : public testing::Test, public test::DriverRig
{
protected:
    TParamPage& Make(std::unique_ptr<TParamPage> (*make)())
    {
        TParamPage& page = FPages.Add(make());
        page.Place(FHolder.Handle());
        page.UpdatePage();
        return page;
    }

    Dialog FHolder{L"Страницы", 480, 400};
    TParamPages FPages{Driver};
};

TEST_F(DriverPages, TlsShowsAnyModeButZeroAsOnAndWritesOne)
{
    for (const auto& [mode, written] : {std::pair{2, 1}, {1, 1}, {0, 0}})
    {
        Driver.Set_TLSMode(mode);
        TParamPage& page = Make(MakeWaitConnectionPage);
        EXPECT_EQ(page.Get(L"chkUseTLS"), Value(mode != 0));
        page.UpdateObject();
        EXPECT_EQ(Driver.Get_TLSMode(), written);
    }
}

TEST_F(DriverPages, LogPageSwitchesTheLogOnAtOKAndWritesItsDefaultsAtOnce)
{
    Driver.Set_LogOn(false);
    Driver.Set_ComLogFile(test::ScratchPath(L"tovex.log"));
    Driver.Set_LogMaxFileSize(3);
    TParamPage& page = Make(MakeLogPage);
    EXPECT_EQ(page.Get(L"chbComLog"), Value(true));
    EXPECT_FALSE(IsWindowEnabled(page.Control(L"chbComLog")));
    EXPECT_EQ(page.Get(L"edtMaxFileSize"), Value(3));
    page.UpdateObject();
    EXPECT_TRUE(Driver.Get_LogOn());

    Driver.Set_LogOn(false);
    page.SetDefaults();
    EXPECT_TRUE(Driver.Get_LogOn());
    EXPECT_EQ(Driver.Get_ComLogFile(), GetDefaultLogFileName());
    EXPECT_EQ(Driver.Get_LogMaxFileSize(), 10);
    EXPECT_EQ(Driver.Get_LogMaxFileCount(), 10);
    EXPECT_EQ(page.Get(L"edtLogFileName"), Value(GetDefaultLogFileName()));
}

TEST_F(DriverPages, LogFolderButtonsKeepTheFileName)
{
    TParamPage& page = Make(MakeLogPage);
    const std::wstring temp = KnownFolder(AppData::AllUsers);
    for (const auto& [before, after] :
         {std::pair<std::wstring, std::wstring>{L"", L"Tovex.log"}, {L"D:\\old\\driver.log", L"driver.log"}})
    {
        page.Set(L"edtLogFileName", before);
        test::Click(page.Control(L"btnUseCommonAppData"));
        EXPECT_EQ(page.Get(L"edtLogFileName"), Value(JoinPath(temp, L"TestTrenvik\\Logs\\" + after)));
    }
}

TEST_F(DriverPages, LogFolderCheckReportsWhyAFolderCannotBeWritten)
{
    TParamPage& page = Make(MakeLogPage);
    const std::wstring blocker = test::ScratchPath(L"file.txt");
    WriteFileData(blocker, Bytes{1});
    const std::wstring good = test::ScratchPath(L"logs\\deeper");
    struct Case
    {
        std::wstring File;
        std::wstring Message;
    };
    for (const Case& check : {Case{L"tovex.log", GetRes(L"Невозможно создать каталог: ")},
                              Case{blocker + L"\\sub\\tovex.log", GetRes(L"Не удается создать файл для записи: ")},
                              Case{good + L"\\tovex.log", GetRes(L"Запись в данный каталог прошла успешно")}})
    {
        const test::MessageBoxAnswerer answerer;
        page.Set(L"edtLogFileName", check.File);
        test::Click(page.Control(L"btnCheckLog"));
        EXPECT_THAT(answerer.Texts(), ElementsAre(StartsWith(check.Message))) << check.File;
    }
    EXPECT_THAT(FindFiles(good + L"\\*.tmp"), IsEmpty());
    EXPECT_TRUE(FolderExists(good));
}

TEST_F(DriverPages, RetryPageDefaultsChangeOnlyItsControls)
{
    Driver.Set_CommandRetryCount(50);
    TParamPage& page = Make(MakeCommandRetryPage);
    page.SetDefaults();
    EXPECT_EQ(page.Get(L"edtCommandRetryCount"), Value(3));
    EXPECT_EQ(Driver.Get_CommandRetryCount(), 50);
    page.UpdateObject();
    EXPECT_EQ(Driver.Get_CommandRetryCount(), 3);
}

TEST_F(DriverPages, FeedLineCountIsEnabledOnlyWhileFeedingAfterACut)
{
    Driver.Set_FeedAfterCut(false);
    TParamPage& page = Make(MakeCutPage);
    EXPECT_FALSE(IsWindowEnabled(page.Control(L"edtFeedLineCount")));
    test::Click(page.Control(L"chkFeedAfterCut"));
    SendMessageW(page.Control(L"chkFeedAfterCut"), BM_SETCHECK, BST_CHECKED, 0);
    test::Click(page.Control(L"chkWrapStrings"));
    EXPECT_TRUE(IsWindowEnabled(page.Control(L"edtFeedLineCount")));
}

TEST_F(DriverPages, LoadingTheOtherRootShowsItsSettingsAndKeepsTheRootInUse)
{
    Driver.Set_SaveSettingsType(0);
    Driver.Set_LockTimeout(1234);
    ASSERT_EQ(Driver.SaveParams(), 0);
    Driver.Set_SaveSettingsType(1);
    Driver.Set_LockTimeout(55);
    ASSERT_EQ(Driver.SaveParams(), 0);

    TParamPage& lock = Make(MakeLockPage);
    TParamPage& roots = Make(MakeSaveSettingsPage);
    EXPECT_EQ(roots.Get(L"rbCurrentUser"), Value(true));
    roots.Set(L"rbLocalMachine", true);
    roots.Set(L"rbCurrentUser", false);
    test::Click(roots.Control(L"btnLoadParams"));

    EXPECT_EQ(GetText(lock.Control(L"edtLockTimeout")), L"1234");
    EXPECT_EQ(roots.Get(L"rbLocalMachine"), Value(true));
    EXPECT_EQ(Driver.Get_SaveSettingsType(), 1);
    EXPECT_EQ(Driver.Get_LockTimeout(), 1234);
}

TEST_F(DriverPages, LanguageIsStoredAtOnce)
{
    TParamPage& page = Make(MakeLanguagePage);
    const test::MessageBoxAnswerer answerer;
    page.Set(L"cbLanguage", 1);
    SendMessageW(page.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(page.Control(L"cbLanguage")), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(page.Control(L"cbLanguage")));
    EXPECT_EQ(ReadStoredLanguage(), L"EN");
    EXPECT_THAT(answerer.Texts(), ElementsAre(L"Restart application to apply language changes"));
}

TEST_F(DriverPages, OFDPageWritesItsFourSettings)
{
    Driver.Set_OFDEnabled(true);
    Driver.Set_AutoOFDExchange(true);
    TParamPage& page = Make(MakeOFDPage);
    page.SetDefaults();
    EXPECT_EQ(page.Get(L"chkAutoOFDExchange"), Value(true)) << "has no default";
    page.UpdateObject();
    EXPECT_FALSE(Driver.Get_OFDEnabled());
    EXPECT_EQ(Driver.Get_OFDPollPeriod(), 5);
    EXPECT_EQ(Driver.Get_OFDReadTimeout(), 25000);
}

} // namespace
} // namespace tovex::ui
