/*
 * Exercises the dialog that gathers the driver's settings on pages: the list and the remembered
 * page, OK and Cancel, defaults, sizing, and ownership of the pages. UpdatePage loads the pages
 * from the driver, OK writes them back in page order and then saves, and Cancel drops the edits.
 * The fixture's driver also shows values that were never saved, so tests that care about saving
 * ask a second driver made by Tovex_create.
 */
#include "foundation/translation.h"
#include "platform/exception.h"
#include "platform/scope.h"
#include "support/timeouts_file.h"
#include "support/typelib/driver_rig.h"
#include "support/window_robot.h"
#include "typelib/driver.h"
#include "ui/kit/visual_styles.h"
#include "ui/pages/params_dialog.h"

#include <gmock/gmock.h>

namespace tovex::ui
{
namespace
{

using testing::ElementsAre;
using testing::HasSubstr;

// The row must exist: for a bad index LB_GETTEXTLEN returns LB_ERR, which is -1 and no usable
// length.
std::wstring Row(HWND list, int index)
{
    std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, index, 0)), L'\0');
    SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    return text;
}

// Gives -1, the value of LB_ERR, when no row is selected.
int Selected(HWND list)
{
    return static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
}

// Selecting by message does not notify the dialog, so the notification follows by hand. Its low
// word, 10, is the control identifier under which the dialog hears from its list.
void ClickRow(TfmParams& dialog, int row)
{
    SendMessageW(dialog.List(), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageW(dialog.Handle(), WM_COMMAND, MAKEWPARAM(10, LBN_SELCHANGE), reinterpret_cast<LPARAM>(dialog.List()));
}

void Press(TfmParams& dialog, const wchar_t* caption)
{
    test::Click(test::FindChild(dialog.Handle(), caption));
}

// Looks at each page's own WS_VISIBLE bit. IsWindowVisible also asks whether the parents are
// visible, and would deny every page of a hidden dialog.
std::vector<int> VisiblePages(TfmParams& dialog)
{
    std::vector<int> shown;
    for (int index = 0; index < dialog.Pages().GetCount(); ++index)
        // The dialog itself is not shown.
        if ((GetWindowLongPtrW(dialog.Pages().GetItem(index).Handle(), GWL_STYLE) & WS_VISIBLE) != 0)
            shown.push_back(index);
    return shown;
}

// The page constants are positions counted from zero, while the list numbers its rows from one:
// LockPage is 2 and its row begins with "03.". Inserting a page before one of them shifts it.
class ParamsDialog : public testing::Test, public test::DriverRig
{
protected:
    // OK saves the table of command time-outs.
    const test::TimeoutsFileTurn FTimeoutsFile;

    // The page that edits LockTimeout, and the one after it that edits ConnectionTimeout.
    static constexpr int LockPage = 2;
    // Has to stay behind LockPage: the test with a bad value expects the lock time-out to be
    // written before this page stops the run.
    static constexpr int ConnectionPage = 6;
    static constexpr int RetryPage = 4;
    static constexpr int BarcodePage = 11;
};

TEST_F(ParamsDialog, ListsThePagesNumberedAndShowsTheRememberedOne)
{
    // Set before the dialog is built, because the constructor already picks the page to show.
    Driver.Set_ParamsPageIndex(LockPage);
    TfmParams dialog(Driver);
    EXPECT_EQ(dialog.Pages().GetCount(), static_cast<int>(AdditionalPages().size()));
    EXPECT_EQ(Row(dialog.List(), 0), L"01. Лог");
    EXPECT_EQ(Row(dialog.List(), LockPage), L"03. Блокировка");
    EXPECT_EQ(Selected(dialog.List()), LockPage);
    EXPECT_THAT(VisiblePages(dialog), ElementsAre(LockPage));
}

TEST_F(ParamsDialog, ARememberedIndexOutOfRangeShowsNoPageUntilARowIsClicked)
{
    // One index below the range, the first one past its end and one far beyond it.
    for (const int remembered : {-1, static_cast<int>(AdditionalPages().size()), 99})
    {
        Driver.Set_ParamsPageIndex(remembered);
        TfmParams dialog(Driver);
        // The number is kept as it is, neither clamped nor replaced by 0, though no row or page
        // answers to it.
        EXPECT_EQ(dialog.PageIndex(), remembered);
        EXPECT_EQ(Selected(dialog.List()), -1);
        EXPECT_THAT(VisiblePages(dialog), ElementsAre());

        ClickRow(dialog, RetryPage);
        EXPECT_THAT(VisiblePages(dialog), ElementsAre(RetryPage));
        EXPECT_EQ(Driver.Get_ParamsPageIndex(), RetryPage);
    }
}

TEST_F(ParamsDialog, ClickingTheRowShownWritesTheRememberedPageAgain)
{
    Driver.Set_ParamsPageIndex(RetryPage);
    TfmParams dialog(Driver);
    // Changes the driver behind the dialog's back: the list still has row 4 selected while the
    // driver now remembers 0. Clicking the selected row changes no selection, yet has to write 4
    // again.
    Driver.Set_ParamsPageIndex(0);
    RECT row{};
    SendMessageW(dialog.List(), LB_GETITEMRECT, RetryPage, reinterpret_cast<LPARAM>(&row));
    // Five pixels inside the row's corner, in the list's client coordinates, which mouse messages
    // expect.
    const LPARAM point = MAKELPARAM(row.left + 5, row.top + 5);
    SendMessageW(dialog.List(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageW(dialog.List(), WM_LBUTTONUP, 0, point);
    MSG message{};
    // Delivers whatever the click has posted, so that the checks see its full effect.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    EXPECT_EQ(Driver.Get_ParamsPageIndex(), RetryPage);
    EXPECT_EQ(dialog.PageIndex(), RetryPage);
}

TEST_F(ParamsDialog, OKWritesEveryPageAndSavesWhileCancelWritesNothing)
{
    Driver.Set_LockTimeout(1000);
    // Saves 1000 as the starting point, so that a 2500 found in a new driver later can only come
    // from OK.
    Driver.SaveParams();
    {
        TfmParams dialog(Driver);
        dialog.UpdatePage();
        ClickRow(dialog, LockPage);
        SetText(dialog.Pages().GetItem(LockPage).Control(L"edtLockTimeout"), L"2500");
        Press(dialog, L"Отмена");
        EXPECT_EQ(dialog.Result(), IDCANCEL);
    }
    EXPECT_EQ(Driver.Get_LockTimeout(), 1000);
    // The page clicked is remembered whatever the outcome.
    EXPECT_EQ(Driver.Get_ParamsPageIndex(), LockPage);

    // A new dialog, since the first has ended with Cancel. UpdatePage has to run before the edit,
    // as it refills the controls from the driver.
    TfmParams dialog(Driver);
    dialog.UpdatePage();
    SetText(dialog.Pages().GetItem(LockPage).Control(L"edtLockTimeout"), L"2500");
    Press(dialog, L"OK");
    EXPECT_TRUE(dialog.Closed());
    EXPECT_EQ(dialog.Result(), IDOK);
    EXPECT_EQ(Driver.Get_LockTimeout(), 2500);
    EXPECT_EQ(Tovex_create().Get_LockTimeout(), 2500) << "not saved";
}

TEST_F(ParamsDialog, ABadValueShowsItsMessageKeepsTheDialogOpenAndSavesNothing)
{
    Driver.Set_LockTimeout(1000);
    Driver.Set_ConnectionTimeout(3000);
    Driver.SaveParams();
    TfmParams dialog(Driver);
    dialog.UpdatePage();
    // LockPage is 2 and ConnectionPage 6, so OK writes 2500 to the driver and then fails on the
    // text below. The driver in memory ends with 2500 while the saved value is still 1000.
    SetText(dialog.Pages().GetItem(LockPage).Control(L"edtLockTimeout"), L"2500");
    SetText(dialog.Pages().GetItem(ConnectionPage).Control(L"edtConnectionTimeout"), L"3 секунды");
    {
        const test::MessageBoxAnswerer answerer;
        Press(dialog, L"OK");
        EXPECT_THAT(answerer.Texts(), ElementsAre(HasSubstr(L"3 секунды")));
    }
    EXPECT_FALSE(dialog.Closed());
    EXPECT_EQ(Driver.Get_LockTimeout(), 2500) << "the pages before the bad one write their values";
    EXPECT_EQ(Driver.Get_ConnectionTimeout(), 3000);
    EXPECT_EQ(Tovex_create().Get_LockTimeout(), 1000) << "saved";
}

TEST_F(ParamsDialog, DefaultsChangeOnlyTheControlsOfThePageShown)
{
    // Both values differ from the defaults. The retry page is the one shown, so its edit turns
    // from 50 to 3, while the barcode page's edit keeps 40.
    Driver.Set_CommandRetryCount(50);
    Driver.Set_BarcodeFirstLine(40);
    Driver.Set_ParamsPageIndex(RetryPage);
    TfmParams dialog(Driver);
    dialog.UpdatePage();
    Press(dialog, L"По умолчанию");
    const TParamPage& retry = dialog.Pages().GetItem(RetryPage);
    EXPECT_EQ(retry.Get(L"edtCommandRetryCount"), Value(3));
    EXPECT_EQ(retry.Get(L"edtMaxCmdCount"), Value(5));
    // The defaults go into the controls only; the driver would get them at OK.
    EXPECT_EQ(Driver.Get_CommandRetryCount(), 50);
    EXPECT_EQ(dialog.Pages().GetItem(BarcodePage).Get(L"edtBarcodeFirstLine"), Value(40));
}

TEST_F(ParamsDialog, APageLargerThanThePanelGrowsTheDialogForGood)
{
    std::vector<Field> rows;
    for (int row = 0; row < 20; ++row)
        rows.push_back({.Name = L"row", .Label = L"Проматывать чековую ленту после отрезки", .Type = Kind::Check});
    // The maker holds rows by reference, so rows has to live until the dialog has built its pages.
    const std::vector<PageMaker> tall{[&] { return std::make_unique<TParamPage>(L"Длинная", rows); }};
    const std::vector<PageMaker> none;

    // A dialog with no pages gives the size that the tall one is compared with.
    TfmParams small(Driver, none);
    TfmParams grown(Driver, tall);
    RECT smallBounds{}, grownBounds{};
    GetWindowRect(small.Handle(), &smallBounds);
    GetWindowRect(grown.Handle(), &grownBounds);
    EXPECT_GT(grownBounds.bottom - grownBounds.top, smallBounds.bottom - smallBounds.top);

    // The grown size has also become the smallest the user can drag the window to; otherwise the
    // page could be cut off again.
    MINMAXINFO limits{};
    SendMessageW(grown.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.y, grownBounds.bottom - grownBounds.top);
    EXPECT_EQ(limits.ptMinTrackSize.x, grownBounds.right - grownBounds.left);

    // The page shown fills the panel, and grows with the dialog.
    grown.ShowPage(0);
    // The window becomes 40 pixels taller, and the page has to end up exactly 40 above its design
    // height. The extra width is not checked.
    SetWindowPos(grown.Handle(), nullptr, 0, 0, grownBounds.right - grownBounds.left + 80,
                 grownBounds.bottom - grownBounds.top + 40, SWP_NOZORDER | SWP_NOMOVE);
    RECT page{};
    GetWindowRect(grown.Pages().GetItem(0).Handle(), &page);
    EXPECT_EQ(page.bottom - page.top, grown.Pages().GetItem(0).DesignSize().cy + 40);
}

// The dialog grows to its largest page; whichever that is, it fits a screen of 1024 x 768 with room for the task bar.
TEST_F(ParamsDialog, FitsASmallScreenInEitherLanguage)
{
    // Runs even when the ASSERT below leaves the test early. Other tests find their buttons by
    // Russian captions and would fail if English stayed on.
    const ScopeExit russian([] { SetCustomTranslationLanguage(L"RU"); });
    for (const auto& [language, cancel] : {std::pair{L"RU", L"Отмена"}, std::pair{L"EN", L"Cancel"}})
    {
        SetCustomTranslationLanguage(language);
        // Without a working catalogue the English pass would measure the Russian texts once more
        // and prove nothing.
        ASSERT_EQ(GetRes(L"Отмена"), cancel) << "the catalogue beside the program";
        TfmParams dialog(Driver);
        RECT bounds{};
        GetWindowRect(dialog.Handle(), &bounds);
        // Collected only for the failure message, where it shows which page is too large.
        std::wstring sizes;
        for (int index = 0; index < dialog.Pages().GetCount(); ++index)
        {
            const TParamPage& page = dialog.Pages().GetItem(index);
            sizes += page.Caption() + L" " + std::to_wstring(page.DesignSize().cx) + L"x" +
                     std::to_wstring(page.DesignSize().cy) + L"; ";
        }
        EXPECT_LE(bounds.right - bounds.left, Scale(1024)) << language << sizes;
        // Of the 768 lines, 700 are for the dialog and 68 are left for the task bar.
        EXPECT_LE(bounds.bottom - bounds.top, Scale(700)) << language << sizes;
    }
}

TEST_F(ParamsDialog, APageListFindsByTagOwnsItsPagesAndLosesThoseDestroyed)
{
    auto pages = std::make_unique<TParamPages>(Driver);
    pages->Add(std::make_unique<TParamPage>(L"Первая", std::vector<Field>{}, 6));
    TParamPage& second = pages->Add(std::make_unique<TParamPage>(L"Вторая", std::vector<Field>{}, 7));
    pages->Add(std::make_unique<TParamPage>(L"Третья", std::vector<Field>{}, 7));
    // Two pages carry tag 7 and the first of them wins; a tag that no page has gives -1.
    EXPECT_EQ(pages->PageIndexByTag(7), 1);
    EXPECT_EQ(pages->PageIndexByTag(1), -1);
    EXPECT_EQ(second.GetIndex(), 1);
    EXPECT_THROW(pages->GetItem(3), Exception);

    // A page destroyed from outside has to take itself off the list, or the list would later free
    // it a second time. The third page then moves from index 2 to 1, so tag 7 still gives 1.
    delete &second;
    EXPECT_EQ(pages->GetCount(), 2);
    EXPECT_EQ(pages->PageIndexByTag(7), 1);
    pages.reset();
}

TEST_F(ParamsDialog, CheckRaisesTheDriversCodeAndText)
{
    TParamPages pages(Driver);
    TParamPage& page = pages.Add(std::make_unique<TParamPage>(L"Страница", std::vector<Field>{}));
    EXPECT_NO_THROW(page.Check(0));
    // Settings under which Beep fails. Check takes its text from the driver's latest result, so
    // the test needs a genuine failure and not an invented code.
    Driver.Set_ConnectionType(6);
    Driver.Set_TCPPort(1);
    Driver.Set_Timeout(100);
    Driver.Set_ConnectionTimeout(0);
    const int code = Driver.Beep();
    ASSERT_NE(code, 0);
    try
    {
        page.Check(code);
        // FAIL returns from the test and throws nothing here, so the handler below does not catch
        // it.
        FAIL();
    }
    catch (const Exception& error)
    {
        EXPECT_EQ(error.Message(), L"(" + std::to_wstring(code) + L") " + Driver.Get_ResultCodeDescription());
    }
}

} // namespace
} // namespace tovex::ui
