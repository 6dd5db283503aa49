/*
 * Drives the firmware update page of the parameters dialog through its real windows, with a
 * simulated device behind the driver, and checks what the page shows, saves and asks of the
 * driver. The saved settings are the input: a test saves them with Store, then Open builds a
 * dialog that reads them, so Store has to come first. Source then finds the page of the chosen
 * update source, whose buttons are clicked and whose Memo holds the outcome. Saved results are
 * read back by Stored or by a new driver client. The derived fixtures supply a local HTTP server
 * or a folder of dated updates.
 */
#include "engine/firmware_update_params.h"
#include "foundation/folders.h"
#include "foundation/translation.h"
#include "platform/files.h"
#include "platform/scope.h"
#include "platform/text.h"
#include "support/http_server.h"
#include "support/typelib/driver_rig.h"
#include "support/window_robot.h"
#include "typelib/driver.h"
#include "ui/pages/params_dialog.h"
#include "ui/pages/plugin_pages.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace tovex::ui
{
namespace
{

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// Loads a new object at each call, so an expectation sees what was saved and not what an open
// dialog still holds in its controls.
TFirmwareUpdateParams Stored()
{
    TFirmwareUpdateParams params;
    params.Load();
    return params;
}

// Starts from a default-constructed object instead of loading the saved one, so fields not set
// here, such as Enabled, do not carry over from an earlier test. The default URL and the key
// server address both use port 1 of the local machine, which keeps a test without a server of its
// own from reaching out to the network.
void Store(int source, std::wstring_view serverUrl = L"http://127.0.0.1:1/none", std::wstring_view folder = L"")
{
    TFirmwareUpdateParams params;
    params.FWUpdateSource = source;
    params.FWUpdateMethod = TFirmwareUpdateParams::XModem;
    params.ServerUrl = serverUrl;
    params.LocalPath = folder;
    params.LocalDravikServerAddress = L"127.0.0.1";
    params.LocalDravikServerPort = 1;
    params.Save();
}

// A register of the family that the update server's listing names, with a serial number of model code 0038.
sim::Profile Listed(int model = 250)
{
    sim::Profile profile = sim::Profile::Ffd12();
    profile.Firmware = "C4";
    // The listed file names are measured against firmware C4, build 1200: Kelmo_3.4.1234.bin is
    // offered as an update, while 3.4.1100 and 4.4.1300 are not.
    profile.Build = 1200;
    profile.SerialNumber = 38'123'456;
    profile.ModelId = static_cast<std::uint8_t>(model);
    return profile;
}

class FirmwarePages : public testing::Test, public test::DriverRig
{
protected:
    // The test framework builds a new fixture for each test, so saving source 0 here gives each
    // one the same start whatever the test before it saved. A derived fixture that needs other
    // settings saves them again in its own constructor or helper.
    explicit FirmwarePages(const sim::Profile& profile = Listed()) : DriverRig(profile) { Store(0); }

    // Replaces the dialog of an earlier call, which lets a loop save other settings and open
    // again; references to the old dialog or its pages are dangling after that. UpdatePage brings
    // the saved settings and the driver's values into the controls.
    TfmParams& Open()
    {
        FDialog.emplace(Driver, std::vector<PageMaker>{MakeFirmwareUpdatePage});
        FDialog->UpdatePage();
        return *FDialog;
    }
    // Item 0 is the sole page, since Open passes one page maker. Needs Open first: before it
    // FDialog is empty.
    TParamPage& Host() { return FDialog->Pages().GetItem(0); }
    // The source page on view: the one visible child of the host's source area.
    TParamPage& Source()
    {
        TParamPage* shown = nullptr;
        for (HWND child = GetWindow(Host().Control(L"pnlParams"), GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT))
            if ((GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE) != 0)
                shown = dynamic_cast<TParamPage*>(reinterpret_cast<Window*>(GetWindowLongPtrW(child, GWLP_USERDATA)));
        if (shown == nullptr)
            throw Exception(L"no source page on view");
        return *shown;
    }
    std::wstring Results() { return GetText(Source().Control(L"Memo")); }
    // Finds the button by its caption, so the text given has to be in the language the dialog was
    // built with, Russian unless a test changes it.
    void Press(const wchar_t* caption) { test::Click(test::FindChild(FDialog->Handle(), caption)); }

    // Empty until Open, so a test can prepare the settings and the driver before the dialog reads
    // them. As a member of the derived class it is destroyed before the DriverRig base, whose
    // Driver it works on.
    std::optional<TfmParams> FDialog;
};

// The page counts in whole seconds and drops the remainder: 7'900 ms shows as 7 and is written
// back as 7'000. 500 ms would give 0, is raised to 1, and so becomes 1'000 at OK although nobody
// edited the field.
TEST_F(FirmwarePages, ShowsTheDriversDelaysInSecondsAndWritesThemBackInMilliseconds)
{
    Driver.Set_FWUpdDelayBeforeWrite(500);
    Driver.Set_FWUpdWriteTimeout(20'000);
    Driver.Set_FWUpdDelayBeforeSearch(7'900);
    Driver.Set_FWUpdDelayAfterReboot(3'000);
    // One bit for each check box: 0b1010 sets bit 1, chkMarking, and bit 3, chkAssurance. Clearing
    // chkAssurance and setting chkFFDChangeEnabled, bit 0, below leaves 0b0011.
    Driver.Set_FWUpdateFFDParams(0b1010);
    Driver.Set_FWUpdateFFDWaitInterval(12);
    Driver.Set_FWUpdPrintStatus(false);
    Driver.Set_FWUpdateSaveCashCounter(true);
    Open();
    EXPECT_EQ(Host().Get(L"edtFWUpdDelayBeforeWrite"), Value(1)) << "below a second shows the least";
    EXPECT_EQ(Host().Get(L"edtFWUpdWriteTimeout"), Value(20));
    EXPECT_EQ(Host().Get(L"edtFWUpdDelayBeforeSearch"), Value(7));
    EXPECT_EQ(Host().Get(L"chkFFDChangeEnabled"), Value(false));
    EXPECT_EQ(Host().Get(L"chkMarking"), Value(true));
    EXPECT_EQ(Host().Get(L"chkPawnShop"), Value(false));
    EXPECT_EQ(Host().Get(L"chkAssurance"), Value(true));
    EXPECT_EQ(Host().Get(L"edtFFDWaitInterval"), Value(12));
    EXPECT_EQ(Host().Get(L"chkSaveCashCounter"), Value(true));
    // This value comes from the saved settings, not from the driver: the fixture's Store chose
    // XModem, which is item 1 of the list.
    EXPECT_EQ(Host().Get(L"cbUpdateMethod"), Value(1));
    EXPECT_FALSE(IsWindowEnabled(Host().Control(L"cbUpdateSource")));

    Host().Set(L"chkAssurance", false);
    Host().Set(L"chkFFDChangeEnabled", true);
    Host().Set(L"chkFWUpdPrintStatus", true);
    Host().Set(L"edtFWUpdDelayAfterReboot", 45);
    Press(L"OK");
    ASSERT_EQ(FDialog->Result(), IDOK);
    // A new client has to find the values where the dialog saved them; reading Driver would pass
    // even if they had been set on that object alone.
    const DriverClient stored = Tovex_create();
    EXPECT_EQ(stored.Get_FWUpdDelayBeforeWrite(), 1'000);
    EXPECT_EQ(stored.Get_FWUpdWriteTimeout(), 20'000);
    EXPECT_EQ(stored.Get_FWUpdDelayBeforeSearch(), 7'000);
    EXPECT_EQ(stored.Get_FWUpdDelayAfterReboot(), 45'000);
    EXPECT_EQ(stored.Get_FWUpdateFFDParams(), 0b0011);
    EXPECT_EQ(stored.Get_FWUpdateFFDWaitInterval(), 12);
    EXPECT_TRUE(stored.Get_FWUpdPrintStatus());
}

TEST_F(FirmwarePages, EverySourcePageFitsTheSourceAreaInEitherLanguage)
{
    // The language outlives this test, and others look for buttons by their Russian captions. The
    // guard puts it back even when Source throws on the way.
    const ScopeExit russian([] { SetCustomTranslationLanguage(L"RU"); });
    for (const wchar_t* language : {L"RU", L"EN"})
    {
        SetCustomTranslationLanguage(language);
        for (int source = 0; source < 4; ++source)
        {
            Store(source);
            Open();
            // A client rectangle starts at 0, 0, so right and bottom are the width and height that
            // the page's design size has to stay within.
            RECT area{};
            GetClientRect(Host().Control(L"pnlParams"), &area);
            EXPECT_LE(Source().DesignSize().cx, area.right) << language << source;
            EXPECT_LE(Source().DesignSize().cy, area.bottom) << language << source;
        }
    }
    // English is the last language of the loop and still set here. Without this check a catalogue
    // that failed to load would go unnoticed, and both passes would have measured the same Russian
    // texts.
    EXPECT_EQ(GetRes(L"Отмена"), L"Cancel") << "the English catalogue was read";
}

TEST_F(FirmwarePages, EachSpinHasItsUnitOnItsLine)
{
    Open();
    for (const auto& [spin, unit] :
         {std::pair{L"edtFWUpdDelayBeforeWrite", L"сек."}, std::pair{L"edtFWUpdDelayAfterReboot", L"сек."},
          std::pair{L"edtFFDWaitInterval", L"минут"}})
    {
        const HWND edit = Host().Control(spin);
        RECT field{};
        GetWindowRect(edit, &field);
        int found = 0;
        // Starts from the first sibling, not from the edit, because a label may come before or
        // after its field in the window order.
        for (HWND child = GetWindow(edit, GW_HWNDFIRST); child; child = GetWindow(child, GW_HWNDNEXT))
        {
            if (GetText(child) != unit)
                continue;
            RECT label{};
            GetWindowRect(child, &label);
            // Several rows share the same unit text, so the position decides: the label has to
            // start at the field's top and lie to the right of it. Just one may match.
            if (label.top == field.top && label.left > field.right)
                ++found;
        }
        EXPECT_EQ(found, 1) << spin;
    }
}

// Makes the same edits twice, first ending in Cancel and then in OK. The URL belongs to another
// source's page and has to survive the saving of the folder page.
TEST_F(FirmwarePages, OKSavesTheSettingsAndTheShownSourcesFieldAndCancelNothing)
{
    Store(TFirmwareUpdateParams::LocalFolder, L"http://keep.example.test/fw", L"C:\\old");
    Open();
    EXPECT_EQ(Source().Tag(), TFirmwareUpdateParams::LocalFolder);
    EXPECT_EQ(Source().Get(L"edtFolder"), Value(std::wstring(L"C:\\old")));
    Source().Set(L"edtFolder", std::wstring(L"C:\\firmware"));
    Host().Set(L"chkEnabled", true);
    Host().Set(L"cbUpdateMethod", 0);
    Press(L"Отмена");
    EXPECT_EQ(Stored().LocalPath, L"C:\\old");
    EXPECT_FALSE(Stored().Enabled);

    // The cancelled dialog is gone together with its edits, so they are made again in the new one.
    Open();
    Source().Set(L"edtFolder", std::wstring(L"C:\\firmware"));
    Host().Set(L"chkEnabled", true);
    Host().Set(L"cbUpdateMethod", 0);
    Press(L"OK");
    ASSERT_EQ(FDialog->Result(), IDOK);
    const TFirmwareUpdateParams stored = Stored();
    EXPECT_TRUE(stored.Enabled);
    EXPECT_EQ(stored.FWUpdateMethod, TFirmwareUpdateParams::UsbDfu);
    EXPECT_EQ(stored.FWUpdateSource, TFirmwareUpdateParams::LocalFolder);
    EXPECT_EQ(stored.LocalPath, L"C:\\firmware");
    EXPECT_EQ(stored.ServerUrl, L"http://keep.example.test/fw") << "another source's field stays";
}

TEST_F(FirmwarePages, DefaultsShowTheSettingsDefaultsAndSaveNothingBeforeOK)
{
    // Fills the settings by hand because Store leaves Enabled at its default, and the test needs a
    // value that the defaults button visibly changes.
    TFirmwareUpdateParams params;
    params.Enabled = true;
    params.FWUpdateSource = TFirmwareUpdateParams::LocalFolder;
    params.FWUpdateMethod = TFirmwareUpdateParams::XModem;
    params.Save();
    Open();
    ASSERT_EQ(Source().Tag(), TFirmwareUpdateParams::LocalFolder);
    Press(L"По умолчанию");
    // Compares with a default-constructed object and not with literals, so the test stays right
    // when a default changes.
    const TFirmwareUpdateParams defaults;
    EXPECT_EQ(Host().Get(L"chkEnabled"), Value(defaults.Enabled));
    EXPECT_EQ(Host().Get(L"cbUpdateSource"), Value(defaults.FWUpdateSource));
    EXPECT_EQ(Host().Get(L"cbUpdateMethod"), Value(defaults.FWUpdateMethod));
    EXPECT_EQ(Source().Tag(), defaults.FWUpdateSource);
    Press(L"Отмена");
    EXPECT_TRUE(Stored().Enabled);
    EXPECT_EQ(Stored().FWUpdateSource, TFirmwareUpdateParams::LocalFolder);
}

TEST_F(FirmwarePages, EachSourceShowsItsOwnPage)
{
    struct Case
    {
        int Source;
        const wchar_t* Control;
    };
    for (const Case& shown :
         {Case{0, L"edtServerUrl"}, Case{1, L"Memo1"}, Case{2, L"edtFolder"}, Case{3, L"edtLocalDravikAddress"}})
    {
        Store(shown.Source);
        Open();
        EXPECT_EQ(Host().Get(L"cbUpdateSource"), Value(shown.Source));
        EXPECT_EQ(Source().Tag(), shown.Source);
        EXPECT_NE(Source().Control(shown.Control), nullptr);
    }
    // The loop ended with source 3, so the page on view here is the local key server's.
    EXPECT_TRUE(IsWindowEnabled(Source().Control(L"btnUpdateFirmware"))) << "the key server's is never switched off";
}

TEST_F(FirmwarePages, ALocalKeyServerPortThatIsNoNumberKeepsTheDialogOpen)
{
    Store(TFirmwareUpdateParams::LocalKeyServer);
    Open();
    SetText(Source().Control(L"edtLocalDravikPort"), L"");
    // A valid new address goes in beside the empty port. That the old address is still stored
    // afterwards shows that a bad field stops the saving of the good one too.
    Source().Set(L"edtLocalDravikAddress", std::wstring(L"192.0.2.1"));
    // Has to exist before the click: the message box is modal, and the click would not return
    // until something answers it.
    const test::MessageBoxAnswerer answerer;
    Press(L"OK");
    EXPECT_THAT(answerer.Texts(), ElementsAre(HasSubstr(L"is not a valid integer value")));
    EXPECT_FALSE(FDialog->Closed());
    EXPECT_EQ(Stored().LocalDravikServerAddress, L"127.0.0.1");
}

TEST_F(FirmwarePages, TheTablesFolderThatIsNotThereIsReported)
{
    // Removed first because an earlier run may have left the folder behind; remove_all accepts a
    // path that does not exist.
    std::filesystem::remove_all(GetBackupTablesPath());
    Open();
    const test::MessageBoxAnswerer answerer;
    test::Click(Host().Control(L"btnOpenFolder"));
    EXPECT_THAT(answerer.Texts(), ElementsAre(L"Папка еще не создана"));
}

TEST_F(FirmwarePages, ACheckWithTheDeviceOffShowsTheDriversErrorAndDisconnects)
{
    for (int source : {0, 2, 3})
    {
        Store(source);
        Open();
        // Set after Open, so that the dialog opens with the device reachable and the check itself
        // is what fails. The short timeout keeps each pass brief.
        Driver.Set_TCPPort(1);
        Driver.Set_Timeout(100);
        test::Click(Source().Control(L"btnCheckConnection"));
        EXPECT_THAT(Results(), StartsWith(L"Ошибка: Ошибка ККТ: -1, ")) << source;
        // The update button has to be off after a failed check, except for source 3, whose button
        // stays enabled without one.
        EXPECT_FALSE(IsWindowEnabled(Source().Control(L"btnUpdateFirmware")) && source != 3) << source;
        // Leads the driver back to the simulator before the next pass opens its dialog.
        test::PointAt(Driver, Server);
    }
}

class UpdateServerPage : public FirmwarePages
{
protected:
    explicit UpdateServerPage(int model = 250) : FirmwarePages(Listed(model))
    {
        // A file downloaded by an earlier test would make the download look successful without
        // one, so the target folder is removed.
        std::filesystem::remove_all(JoinPath(GetUserKalvorPath(), L"Temp"));
    }

    // Publishes one full URL on each line and saves the server's address as the update source.
    // Call it before Open, which reads that address.
    void List(const std::vector<std::string>& files)
    {
        std::string listing;
        for (const std::string& file : files)
            listing += ToUtf8(Files.Url(L"/fw/")) + file + "\r\n";
        FListing = listing;
        Store(TFirmwareUpdateParams::UpdateServer, Files.Url(L"/fw"));
    }

    // Declared before the server, whose handler reads it through this: members are destroyed in
    // reverse order, so the server goes before the text it serves.
    std::string FListing;
    test::HttpServer Files{[this](const test::ServedRequest& request) {
        if (request.Path == "/fw")
            return test::HttpAnswer{.Body = FListing, .ContentType = "text/plain"};
        // The answer names the requested path, which lets a test prove from the saved bytes which
        // file was fetched.
        return test::HttpAnswer{.Body = "image of " + request.Path};
    }};
};

TEST_F(UpdateServerPage, NoNewerFileLeavesTheUpdateOff)
{
    // Neither file will do for C.4 build 1200: 3.4.1100 has a lower build, and 4.4.1300 has a
    // higher one but does not begin with 3.4.
    List({"Kelmo_3.4.1100.bin", "Kelmo_4.4.1300.bin"});
    Open();
    test::Click(Source().Control(L"btnCheckConnection"));
    EXPECT_EQ(Results(), L"Текущая прошивка: C.4 1200\r\nОтвет сервера:\r\n Обновление не требуется");
    EXPECT_FALSE(IsWindowEnabled(Source().Control(L"btnUpdateFirmware")));
}

class UpdateServerPageWithoutDfu : public UpdateServerPage
{
protected:
    UpdateServerPageWithoutDfu() : UpdateServerPage(152) {}
};

TEST_F(UpdateServerPageWithoutDfu, ANewerFileIsOfferedDownloadedAndHandedToTheDriver)
{
    List({"Kelmo_3.4.1234.bin"});
    Open();
    test::Click(Source().Control(L"btnCheckConnection"));
    const std::wstring url = Files.Url(L"/fw/Kelmo_3.4.1234.bin");
    EXPECT_EQ(Results(), L"Текущая прошивка: C.4 1200\r\nОтвет сервера:\r\n Требуется обновление: 3.4.1234\r\n"
                         L" Файл обновления: " +
                             url);
    ASSERT_TRUE(IsWindowEnabled(Source().Control(L"btnUpdateFirmware")));

    test::Click(Source().Control(L"btnUpdateFirmware"));
    const std::wstring file = JoinPath(JoinPath(GetUserKalvorPath(), L"Temp"), L"Kelmo_3.4.1234.bin");
    const Bytes image = ReadFileData(file);
    EXPECT_EQ(std::string(image.begin(), image.end()), "image of /fw/Kelmo_3.4.1234.bin");
    EXPECT_THAT(Results(), StartsWith(L"Ошибка: ")) << "this model takes no DFU update";
    // The failure passes through more than one layer, and the prefix may be added just once on the
    // way.
    EXPECT_THAT(Results(), Not(StartsWith(L"Ошибка: Ошибка: ")));
    EXPECT_TRUE(IsWindowEnabled(Source().Control(L"btnCheckConnection")));
}

class LocalFolderPage : public FirmwarePages
{
protected:
    // The folder's date lies far ahead, so it counts as newer than the device's firmware. This
    // Store replaces the settings that the base constructor saved.
    LocalFolderPage()
    {
        std::filesystem::remove_all(Folder);
        CreateFolders(JoinPath(Folder, L"20991231"));
        Store(TFirmwareUpdateParams::LocalFolder, L"", Folder);
    }
    ~LocalFolderPage() override { std::filesystem::remove_all(Folder); }

    const std::wstring Folder = JoinPath(GetUserKalvorPath(), L"firmware-page");
};

TEST_F(LocalFolderPage, ANewerDatedFolderIsOfferedAndAMissingFileIsRefusedByTheDriver)
{
    const std::wstring file = JoinPath(JoinPath(Folder, L"20991231"), L"upd_app.bin");
    WriteTextFile(file, L"image");
    Open();
    Host().Set(L"cbUpdateMethod", 0);
    test::Click(Source().Control(L"btnCheckConnection"));
    const std::vector<std::wstring> lines = SplitLines(Results());
    // Stops the test here when the count differs, since the lines up to index 4 are read below.
    ASSERT_EQ(lines.size(), 5u) << Results();
    EXPECT_EQ(lines[1], L" Наличие обновления: Да");
    EXPECT_EQ(lines[2], L" Критическое обновление: Нет");
    EXPECT_EQ(lines[4], L" Путь к файлу: " + file);
    ASSERT_TRUE(IsWindowEnabled(Source().Control(L"btnUpdateFirmware")));

    // Deleted between the check and the update: the offer still stands, and the failure has to
    // come from the driver when it looks for the file.
    RemoveFile(file);
    test::Click(Source().Control(L"btnUpdateFirmware"));
    EXPECT_THAT(Results(), StartsWith(L"Ошибка: "));
    EXPECT_THAT(Results(), Not(StartsWith(L"Ошибка: Ошибка: ")));
}

TEST_F(LocalFolderPage, AStatusTickOfAnUpdateThatIsNotRunningEndsTheFollowing)
{
    Open();
    // Puts the page in the state of a running update, then sends the timer message directly
    // instead of waiting for a tick. Status 0 has to end the following and free the check button.
    EnableWindow(Source().Control(L"btnCheckConnection"), FALSE);
    SendMessageW(Source().Handle(), WM_TIMER, 1, 0);
    EXPECT_THAT(Results(), StartsWith(L"Статус обновления: 0, "));
    EXPECT_TRUE(IsWindowEnabled(Source().Control(L"btnCheckConnection")));
    EXPECT_FALSE(IsWindowEnabled(Source().Control(L"btnUpdateFirmware"))) << "until the next check finds an update";
}

TEST_F(LocalFolderPage, CancellingTheFolderChoiceKeepsTheFolder)
{
    Open();
    const HWND browse = test::FindChild(Source().Handle(), L"...");
    ASSERT_NE(browse, nullptr);
    {
        // Started before the click, which does not return while the modal folder chooser is open.
        // A failed ASSERT_NE leaves just this lambda, not the test.
        const test::Robot robot([] {
            const HWND chooser = test::AwaitWindow(L"Select Directory");
            ASSERT_NE(chooser, nullptr);
            PostMessageW(chooser, WM_COMMAND, IDCANCEL, 0);
        });
        test::Click(browse);
    }
    EXPECT_EQ(Source().Get(L"edtFolder"), Value(Folder));
}

TEST_F(LocalFolderPage, AFolderWithoutDatedFoldersOffersNothing)
{
    // The folder itself stays, so this is the case of a readable place without updates and not of
    // a missing path.
    std::filesystem::remove_all(JoinPath(Folder, L"20991231"));
    Open();
    test::Click(Source().Control(L"btnCheckConnection"));
    EXPECT_THAT(SplitLines(Results()), ElementsAre(StartsWith(L"Текущая прошивка: "), L" Наличие обновления: Нет"));
    EXPECT_FALSE(IsWindowEnabled(Source().Control(L"btnUpdateFirmware")));
}

TEST_F(FirmwarePages, ACheckLocksThePortAroundTheDeviceAndLetsItGoAfterDisconnecting)
{
    for (int source : {0, 2, 3})
    {
        Store(source);
        Open();
        // Logging starts after Open, which keeps the driver calls made while the dialog loads out
        // of the sequence.
        StartLog();
        test::Click(Source().Control(L"btnCheckConnection"));
        std::vector<std::wstring> calls;
        for (const std::wstring& line : TakeLog())
            for (const wchar_t* member : {L"UnlockPort", L"LockPort", L"GetECRStatus", L"Disconnect"})
                if (line.find(member) != std::wstring::npos)
                {
                    // Repeats in a row count once, so the test fixes the order of the steps and
                    // not how often a status is asked for.
                    if (calls.empty() || calls.back() != member)
                        calls.emplace_back(member);
                    break;
                }
        EXPECT_THAT(calls, ElementsAre(L"LockPort", L"GetECRStatus", L"Disconnect", L"UnlockPort")) << source;
    }
}

// The counterpart of the folder page's tick: there the update button waits for the next check,
// here it has to come back by itself.
TEST_F(FirmwarePages, TheKeyServersUpdateStaysOfferedAfterAnUpdateEnds)
{
    Store(TFirmwareUpdateParams::LocalKeyServer);
    Open();
    EnableWindow(Source().Control(L"btnUpdateFirmware"), FALSE);
    EnableWindow(Source().Control(L"btnCheckConnection"), FALSE);
    SendMessageW(Source().Handle(), WM_TIMER, 1, 0);
    EXPECT_THAT(Results(), StartsWith(L"Статус обновления: 0, "));
    EXPECT_TRUE(IsWindowEnabled(Source().Control(L"btnCheckConnection")));
    EXPECT_TRUE(IsWindowEnabled(Source().Control(L"btnUpdateFirmware"))) << "no check would offer it again";
}

TEST_F(FirmwarePages, ALocalKeyServerThatIsNotThereShowsTheConnectionError)
{
    Store(TFirmwareUpdateParams::LocalKeyServer);
    Open();
    test::Click(Source().Control(L"btnCheckConnection"));
    EXPECT_THAT(Results(), StartsWith(L"Ошибка: "));
    // The prefix alone is 8 characters long, so more than 8 means that an error text follows it.
    EXPECT_GT(Results().size(), 8u);
}

} // namespace
} // namespace tovex::ui
