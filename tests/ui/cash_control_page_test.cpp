/*
 * Tests the settings page of the cash control feed, which edits a list of parameter sets kept in
 * one file. The page shows one set at a time, so what is typed has to be put away when another row
 * is chosen, and the file is written at OK. A test prepares the file through TCashParams where it
 * needs one, calls Open, works the controls and then reads the file again with Stored.
 */
#include "integrations/monitoring/feed_params.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "support/typelib/driver_rig.h"
#include "support/window_robot.h"
#include "ui/pages/integration_pages.h"
#include "ui/pages/params_dialog.h"

#include <gmock/gmock.h>

namespace tovex::ui
{
namespace
{

using testing::ElementsAre;
using testing::IsEmpty;

// Loads the file into a new object, so the checks see what was written and not what the dialog
// still holds.
TCashParams Stored()
{
    TCashParams params;
    params.Load();
    return params;
}

// The feed's settings file is the page's alone: each test begins without one, and the suite runs while no other
// does, since every engine of the other programs reads the file.
class CashControlPage : public testing::Test, public test::DriverRig
{
protected:
    CashControlPage() { RemoveFile(TCashParams::GetXmlFileName()); }
    ~CashControlPage() override { RemoveFile(TCashParams::GetXmlFileName()); }

    // Goes before the helpers below, which reach into FDialog. A test that prepares a file saves
    // it first, since UpdatePage fills the controls from the settings. Calling it again replaces
    // the earlier dialog.
    TfmParams& Open()
    {
        FDialog.emplace(Driver, std::vector<PageMaker>{MakeCashControlPage});
        FDialog->UpdatePage();
        return *FDialog;
    }
    TParamPage& Page() { return FDialog->Pages().GetItem(0); }
    void Press(const wchar_t* caption) { test::Click(test::FindChild(FDialog->Handle(), caption)); }

    // As a user's click on a row of the list.
    void Choose(int row)
    {
        const HWND list = Page().Control(L"ListBox");
        // LB_SETCURSEL does not notify the parent window, so the notification is sent by hand.
        // Without it the page would not learn that another set was chosen.
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        SendMessageW(Page().Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
    }
    void ChooseProtocol(int index)
    {
        const HWND box = Page().Control(L"cbCashProtocol");
        // As with the list, a selection made by a program raises no CBN_SELCHANGE.
        Page().Set(L"cbCashProtocol", index);
        SendMessageW(Page().Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(box));
    }
    // The protocol's options on view.
    ui::Page& Options()
    {
        // Tests the style bit and not IsWindowVisible, which would also ask whether the parent
        // windows are shown. A child's user data holds its Window pointer, and the cast skips
        // those that are not pages.
        for (HWND child = GetWindow(Page().Control(L"pnlData"), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if ((GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE) != 0)
                if (auto* page =
                        dynamic_cast<ui::Page*>(reinterpret_cast<Window*>(GetWindowLongPtrW(child, GWLP_USERDATA))))
                    return *page;
        throw Exception(L"no options on view");
    }
    bool Showing(const wchar_t* control)
    {
        // An exception counts as not showing, whether it comes from the lookup of the control or
        // from Options finding no page.
        try
        {
            return Options().Control(control) != nullptr;
        }
        catch (const std::exception&)
        {
            return false;
        }
    }

    std::optional<TfmParams> FDialog;
};

TEST_F(CashControlPage, WithoutAFileShowsTheDefaults)
{
    Open();
    // The common set in row 0 and one set for each of 256 COM ports, so that row 5 is COM5.
    EXPECT_EQ(SendMessageW(Page().Control(L"ListBox"), LB_GETCOUNT, 0, 0), 257);
    EXPECT_EQ(SendMessageW(Page().Control(L"ListBox"), LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(Page().Get(L"chbCashControl"), Value(false));
    EXPECT_EQ(Page().Get(L"rbCommonParams"), Value(true));
    EXPECT_EQ(Page().Get(L"edtHost"), Value(std::wstring(L"127.0.0.1")));
    EXPECT_EQ(Page().Get(L"edtPort"), Value(std::wstring(L"4000")));
    EXPECT_EQ(Page().Get(L"cbNetProtocol"), Value(1));
    EXPECT_EQ(SendMessageW(Page().Control(L"cbCashProtocol"), CB_GETCOUNT, 0, 0), 3);
    EXPECT_TRUE(Showing(L"udHeaderLineCount"));
}

TEST_F(CashControlPage, AFileThatNamesASetItLacksShowsTheFirst)
{
    // One index past the end of the list and one before its start; both fall back to row 0.
    for (const int index : {999, -1})
    {
        TCashParams edited;
        edited.SetDefaults();
        edited.ItemIndex = index;
        edited.Save();
        Open();
        EXPECT_EQ(SendMessageW(Page().Control(L"ListBox"), LB_GETCURSEL, 0, 0), 0) << index;
        EXPECT_EQ(Page().Get(L"edtPort"), Value(std::wstring(L"4000")));
    }
}

TEST_F(CashControlPage, ValuesTypedForOneSetAreKeptWhenAnotherIsChosenAndSavedAtOK)
{
    Open();
    Page().Set(L"chbCashControl", true);
    SendMessageW(Page().Control(L"rbPortParams"), BM_CLICK, 0, 0);
    Choose(5);
    Page().Set(L"edtPort", std::wstring(L"5005"));
    Page().Set(L"edtHost", std::wstring(L"192.0.2.10"));
    SetText(Page().Control(L"edtPassword"), L"77");
    Page().Set(L"cbNetProtocol", 0);
    ChooseProtocol(1);
    EXPECT_TRUE(Showing(L"edtPosControlReceiptSeparator"));
    // Leaving row 5 must put away what was typed there, because the controls now show set 6.
    Choose(6);
    EXPECT_TRUE(Showing(L"edtPosControlReceiptSeparator")) << "choosing a set leaves the options on view";
    Page().Set(L"edtPort", std::wstring(L"6006"));
    // Started just before OK, so the reload found in the log is the one that OK caused.
    StartLog();
    Press(L"OK");
    ASSERT_EQ(FDialog->Result(), IDOK);

    const TCashParams stored = Stored();
    EXPECT_TRUE(stored.Enabled);
    EXPECT_EQ(stored.Mode, TCashControlMode::cmPortParams);
    EXPECT_EQ(stored.ItemIndex, 6);
    const TCashParamRec& com5 = stored.GetItem(5);
    EXPECT_EQ(com5.Caption, L"COM5");
    EXPECT_EQ(com5.Port, L"5005");
    EXPECT_EQ(com5.Host, L"192.0.2.10");
    EXPECT_EQ(com5.Password, 77);
    EXPECT_EQ(com5.NetProtocol, TNetProtocol::npUDP);
    EXPECT_EQ(com5.CashProtocol, 1u);
    EXPECT_EQ(stored.GetItem(6).Port, L"6006");
    // A set that was not edited keeps its default.
    EXPECT_EQ(stored.GetItem(0).Port, L"4000");
    bool reloaded = false;
    for (const std::wstring& line : TakeLog())
        reloaded = reloaded || line.find(L"LoadCashControlParams") != std::wstring::npos;
    EXPECT_TRUE(reloaded) << "the driver object reads the file again";
}

TEST_F(CashControlPage, TheProtocolsOptionsGoWithTheSet)
{
    TCashParams params;
    params.SetDefaults();
    params.GetItem(0).HeaderLineCount = 4;
    params.GetItem(0).WareNameLineNumber = 2;
    params.GetItem(0).UseTextAsWareName = true;
    params.GetItem(1).CashProtocol = 1;
    params.GetItem(1).PosControlReceiptSeparator = L"====";
    params.Save();
    Open();
    // The options belong to the protocol of the set on view, here protocol 0 of set 0.
    ui::Page* options = &Options();
    EXPECT_EQ(options->Get(L"udHeaderLineCount"), Value(4));
    EXPECT_EQ(options->Get(L"udWareNameLineNumber"), Value(2));
    EXPECT_EQ(options->Get(L"chbUseTextAsWareName"), Value(true));
    // The 9 exists only in the control until Choose(1) moves on. It must reach set 0 and replace
    // the 4 from the file.
    options->Set(L"udHeaderLineCount", 9);
    Choose(1);
    Press(L"OK");
    ASSERT_EQ(FDialog->Result(), IDOK);
    EXPECT_EQ(Stored().GetItem(0).HeaderLineCount, 9);
    EXPECT_EQ(Stored().GetItem(1).PosControlReceiptSeparator, L"====");
}

TEST_F(CashControlPage, APasswordThatIsNoNumberIsShownAndTheRestIsStillSaved)
{
    TCashParams params;
    params.SetDefaults();
    params.GetItem(0).Password = 30;
    params.Save();
    Open();
    // An empty text is not a number: the user is told, the old password 30 stays, and the dialog
    // still closes with the host saved.
    SetText(Page().Control(L"edtPassword"), L"");
    Page().Set(L"edtHost", std::wstring(L"192.0.2.99"));
    const test::MessageBoxAnswerer answerer;
    Press(L"OK");
    EXPECT_THAT(answerer.Texts(), ElementsAre(L"Неверное значение пароля"));
    ASSERT_EQ(FDialog->Result(), IDOK);
    EXPECT_EQ(Stored().GetItem(0).Password, 30);
    EXPECT_EQ(Stored().GetItem(0).Host, L"192.0.2.99");
}

TEST_F(CashControlPage, CancelAndDefaultsWriteNoFile)
{
    Open();
    Page().Set(L"edtHost", std::wstring(L"192.0.2.1"));
    Page().SetDefaults();
    EXPECT_EQ(Page().Get(L"edtHost"), Value(std::wstring(L"127.0.0.1")));
    // Typed again after the defaults, so that Cancel has a change to throw away.
    Page().Set(L"edtHost", std::wstring(L"192.0.2.1"));
    Press(L"Отмена");
    EXPECT_EQ(FDialog->Result(), IDCANCEL);
    EXPECT_FALSE(FileExists(TCashParams::GetXmlFileName()));
}

} // namespace
} // namespace tovex::ui
