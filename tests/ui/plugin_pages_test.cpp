/*
 * Checks the settings pages of three plug-ins, which keep their values in stored parameters of
 * their own and not in the driver. The fixture stores known values, Open builds a dialog and loads
 * its pages from them, and Stored reads them afresh to see what OK has really written. Time-outs
 * are stored in milliseconds and shown in seconds. Page and Press work on the dialog of the latest
 * Open, so that call has to come first.
 */
#include "platform/files.h"
#include "platform/module.h"
#include "plugins/journal/journal_params.h"
#include "plugins/ofdslip/slip_plugin.h"
#include "plugins/pinpad/pinpad_plugin.h"
#include "support/fake_pinpad.h"
#include "support/typelib/driver_rig.h"
#include "support/window_robot.h"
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
using testing::StartsWith;

// Loads into a new object each time, so the result comes from storage and not from anything a page
// still holds.
template <class Params>
Params Stored()
{
    Params params;
    params.Load();
    return params;
}

// Each test starts from stored settings of its own, and the dialog reads them as it opens.
class PluginPages : public testing::Test, public test::DriverRig
{
protected:
    PluginPages()
    {
        // A folder left by an interrupted run would spoil the checks for folders that must not
        // exist. Removing one that is not there is no error.
        std::filesystem::remove_all(Folder);
        TPinpadPevraParams pinpad;
        pinpad.Enabled = true;
        pinpad.Host = L"10.0.0.7";
        pinpad.TransactionTimeout = 300'000;
        pinpad.Save();
        TOFDVeskoSlipPluginParams slip;
        // Host, port and print width are chosen unlike the defaults, so a test can tell stored
        // values from default ones: 7000 against 7779 for the port, 42 against 48 for the width.
        slip.Host = L"slip.example.test";
        slip.Port = 7000;
        // Half a second more than a whole number, to show what the page does with the rest.
        slip.Timeout = 20'500;
        slip.Save();
        TDBReceiptFileParams journal;
        journal.EnabledTxt = true;
        // Both paths lie under Folder, so the destructor clears away whatever a test makes there.
        journal.FilePathDB = Folder + L"\\db";
        journal.FilePathTxt = Folder + L"\\txt";
        journal.CustomPrintWidth = 42;
        journal.AutoPrintWidth = false;
        journal.Save();
    }
    ~PluginPages() override { std::filesystem::remove_all(Folder); }

    TfmParams& Open(std::vector<PageMaker> makers)
    {
        // Replaces the dialog of an earlier Open, so references to that one or to its pages are no
        // longer valid.
        FDialog.emplace(Driver, makers);
        FDialog->UpdatePage();
        return *FDialog;
    }
    TParamPage& Page() { return FDialog->Pages().GetItem(0); }
    void Press(const wchar_t* caption) { test::Click(test::FindChild(FDialog->Handle(), caption)); }

    // Members are initialised before the constructor's body, which already builds the journal
    // paths from this one.
    const std::wstring Folder = ExtractFilePath(GetDllFileName()) + L"journal-page";
    // Optional because the dialog may be built only after the constructor has stored the settings
    // it is to read.
    std::optional<TfmParams> FDialog;
};

TEST_F(PluginPages, PinpadPageShowsSecondsAndStoresMillisecondsAtOK)
{
    // MakePinpadPage can take a port, so a lambda turns it into a maker without arguments.
    Open({[] { return MakePinpadPage(); }});
    EXPECT_EQ(Page().Get(L"edtHost"), Value(std::wstring(L"10.0.0.7")));
    EXPECT_EQ(Page().Get(L"chkEnabled"), Value(true));
    EXPECT_EQ(Page().Get(L"edtTransactionTimeout"), Value(300));

    Page().Set(L"edtHost", std::wstring(L"192.0.2.5"));
    Page().Set(L"edtTransactionTimeout", 45);
    Page().Set(L"chkEnabled", false);
    Press(L"OK");
    ASSERT_EQ(FDialog->Result(), IDOK);
    const auto stored = Stored<TPinpadPevraParams>();
    EXPECT_EQ(stored.Host, L"192.0.2.5");
    EXPECT_FALSE(stored.Enabled);
    // The 45 seconds typed are stored as 45 times 1000 milliseconds.
    EXPECT_EQ(stored.TransactionTimeout, 45'000);
}

TEST_F(PluginPages, OFDSlipPageRoundsTheTimeoutToSecondsAndStoresAtOK)
{
    Open({MakeOFDSlipPage});
    // The stored 20'500 ms show as 20 seconds. OK then writes 20 times 1000, so the half second is
    // lost although nobody touched the field.
    EXPECT_EQ(Page().Get(L"edtTimeout"), Value(20));
    EXPECT_EQ(Page().Get(L"edtPort"), Value(7000));
    Page().Set(L"chkEnabled", true);
    Press(L"OK");
    ASSERT_EQ(FDialog->Result(), IDOK);
    const auto stored = Stored<TOFDVeskoSlipPluginParams>();
    EXPECT_EQ(stored.Timeout, 20'000);
    EXPECT_EQ(stored.Port, 7000);
    EXPECT_EQ(stored.Host, L"slip.example.test");
    EXPECT_TRUE(stored.Enabled);
}

TEST_F(PluginPages, DefaultsThenCancelLeaveTheRegistryAlone)
{
    Open({MakeOFDSlipPage, [] { return MakePinpadPage(); }, MakeReceiptJournalPage});
    // The pages are asked one by one, because the dialog's own button resets only the page shown.
    for (int index = 0; index < 3; ++index)
        FDialog->Pages().GetItem(index).SetDefaults();
    TParamPages& pages = FDialog->Pages();
    // The pages stand in the order of their makers: slip, pinpad, journal.
    EXPECT_EQ(pages.GetItem(0).Get(L"edtPort"), Value(7779));
    EXPECT_EQ(pages.GetItem(0).Get(L"edtTimeout"), Value(20));
    EXPECT_EQ(pages.GetItem(1).Get(L"edtHost"), Value(std::wstring()));
    EXPECT_EQ(pages.GetItem(1).Get(L"edtTransactionTimeout"), Value(300));
    EXPECT_EQ(pages.GetItem(1).Get(L"chkEnabled"), Value(false));
    EXPECT_EQ(pages.GetItem(2).Get(L"chkAutoPrintWidth"), Value(true));
    EXPECT_EQ(pages.GetItem(2).Get(L"edtCustomPrintWidth"), Value(48));
    // Compared with newly constructed parameters, since the default path is not a fixed text.
    EXPECT_EQ(pages.GetItem(2).Get(L"edtFilePathDB"), Value(TDBReceiptFileParams().FilePathDB));

    Press(L"Отмена");
    EXPECT_EQ(FDialog->Result(), IDCANCEL);
    EXPECT_EQ(Stored<TOFDVeskoSlipPluginParams>().Port, 7000);
    EXPECT_EQ(Stored<TPinpadPevraParams>().Host, L"10.0.0.7");
    EXPECT_EQ(Stored<TDBReceiptFileParams>().CustomPrintWidth, 42);
}

TEST_F(PluginPages, ANumberThatIsNoNumberKeepsTheDialogOpenAndStoresNothing)
{
    struct Case
    {
        PageMaker Make;
        const wchar_t* Edit;
        const wchar_t* Text; // a text field before it, changed too
    };
    for (const Case& bad :
         {Case{[] { return MakePinpadPage(); }, L"edtTransactionTimeout", L"edtHost"},
          Case{MakeOFDSlipPage, L"edtPort", L"edtHost"}, Case{MakeOFDSlipPage, L"edtTimeout", L"edtHost"},
          Case{MakeReceiptJournalPage, L"edtCustomPrintWidth", L"edtFilePathDB"}})
    {
        Open({bad.Make});
        // A valid change beside the bad number. If the page stored its fields one at a time, this
        // one would slip through before the number is refused.
        Page().Set(bad.Text, std::wstring(L"changed.example.test"));
        // A digit one followed by the letter O, which looks like ten but does not parse.
        SetText(Page().Control(bad.Edit), L"1O");
        // Made anew for every case, so each sees exactly its own message.
        const test::MessageBoxAnswerer answerer;
        Press(L"OK");
        EXPECT_THAT(answerer.Texts(), ElementsAre(HasSubstr(L"'1O' is not a valid integer value"))) << bad.Edit;
        EXPECT_FALSE(FDialog->Closed()) << bad.Edit;
    }
    EXPECT_EQ(Stored<TPinpadPevraParams>().Host, L"10.0.0.7");
    EXPECT_EQ(Stored<TOFDVeskoSlipPluginParams>().Host, L"slip.example.test");
    EXPECT_EQ(Stored<TDBReceiptFileParams>().FilePathDB, Folder + L"\\db");
    // Folders are made when OK succeeds, so a refused OK must not leave one behind.
    EXPECT_FALSE(FolderExists(Folder + L"\\db"));
}

TEST_F(PluginPages, PinpadConnectionTestUsesTheTypedHost)
{
    test::FakePinpad pinpad;
    // The byte 0x21 is shown as "2.1", its high half before the dot and its low half after it.
    pinpad.Describe(L"PX-300", {0x21});
    const int port = pinpad.Port();
    Open({[port] { return MakePinpadPage(port); }});
    Page().Set(L"edtHost", std::wstring(L"127.0.0.1"));
    test::Click(Page().Control(L"btnCheckConnection"));
    EXPECT_EQ(GetText(Page().Control(L"edtTestConnection")), L"PX-300, 2.1");
    EXPECT_EQ(Stored<TPinpadPevraParams>().Host, L"10.0.0.7") << "the test saves nothing";
}

TEST_F(PluginPages, PinpadConnectionTestShowsAFailureInItsField)
{
    int port = 0;
    {
        // Lives just long enough to give a port number. Once it is gone nothing answers there, and
        // the connection has to fail.
        const test::FakePinpad gone;
        port = gone.Port();
    }
    Open({[port] { return MakePinpadPage(port); }});
    Page().Set(L"edtHost", std::wstring(L"127.0.0.1"));
    test::Click(Page().Control(L"btnCheckConnection"));
    EXPECT_THAT(GetText(Page().Control(L"edtTestConnection")), StartsWith(L"Ошибка: "));
    // The prefix "Ошибка: " has 8 characters, so a longer text means that a reason follows it.
    EXPECT_GT(GetText(Page().Control(L"edtTestConnection")).size(), 8u);
}

TEST_F(PluginPages, ReceiptJournalPageStoresItsSettingsAndMakesTheFolders)
{
    Open({MakeReceiptJournalPage});
    EXPECT_EQ(Page().Get(L"chkEnabledDB"), Value(false));
    EXPECT_EQ(Page().Get(L"chkEnabledTxt"), Value(true));
    EXPECT_EQ(Page().Get(L"edtFilePathTxt"), Value(Folder + L"\\txt"));
    EXPECT_EQ(Page().Get(L"edtCustomPrintWidth"), Value(42));
    EXPECT_EQ(Page().Get(L"chkAutoPrintWidth"), Value(false));
    // The width can be edited because the automatic width is off in the stored settings.
    EXPECT_TRUE(IsWindowEnabled(Page().Control(L"edtCustomPrintWidth")));

    // The parent is made beforehand, which leaves only the last level of each path for OK to
    // create.
    ASSERT_TRUE(CreateFolder(Folder));
    Page().Set(L"chkEnabledDB", true);
    Page().Set(L"edtFilePathDB", Folder + L"\\base");
    Page().Set(L"edtCustomPrintWidth", 57);
    Press(L"OK");
    ASSERT_EQ(FDialog->Result(), IDOK);
    const auto stored = Stored<TDBReceiptFileParams>();
    EXPECT_TRUE(stored.EnabledDB);
    EXPECT_TRUE(stored.EnabledTxt);
    EXPECT_EQ(stored.FilePathDB, Folder + L"\\base");
    EXPECT_EQ(stored.CustomPrintWidth, 57);
    EXPECT_FALSE(stored.AutoPrintWidth);
    EXPECT_TRUE(FolderExists(Folder + L"\\base"));
    // This path was not edited; its folder is made all the same.
    EXPECT_TRUE(FolderExists(Folder + L"\\txt"));
}

} // namespace
} // namespace tovex::ui
