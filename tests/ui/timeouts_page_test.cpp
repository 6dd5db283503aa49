#include "platform/files.h"
#include "support/timeouts_file.h"
#include "support/typelib/driver_rig.h"
#include "support/window_robot.h"
#include "typelib/driver.h"
#include "ui/kit/dialog.h"
#include "ui/pages/driver_pages.h"
#include "ui/pages/params_dialog.h"

#include <gmock/gmock.h>

namespace tovex::ui
{
namespace
{

using testing::ElementsAre;
using testing::HasSubstr;

// The rows of the table, by their place in it.
constexpr int FirstRow = 0;
constexpr int ThirdRow = 2;

class TimeoutsPage : public testing::Test, public test::DriverRig
{
protected:
    TimeoutsPage()
    {
        Count = Driver.Get_CommandCount();
        Page.Place(FHolder.Handle());
        Page.UpdatePage();
    }

    HWND List() const { return Page.Control(L"ListView"); }

    // The time-out that the driver object holds for the row.
    int DriverTimeout(int row) const
    {
        Driver.Set_CommandIndex(row);
        Driver.GetCommandParams();
        return Driver.Get_CommandTimeout();
    }

    std::vector<std::wstring> Press(std::wstring_view button)
    {
        const test::MessageBoxAnswerer answerer;
        test::Click(Page.Control(button));
        return answerer.Texts();
    }

    int Count = 0;
    Dialog FHolder{L"Страницы", 480, 500};
    TParamPages FPages{Driver};
    TParamPage& Page = FPages.Add(MakeTimeoutsPage());
};

TEST_F(TimeoutsPage, ListsEveryCommandWithItsCodeTimesAndName)
{
    ASSERT_GT(Count, 3);
    ASSERT_EQ(ListRowCount(List()), Count);
    for (const int row : {FirstRow, ThirdRow, Count - 1})
    {
        Driver.Set_CommandIndex(row);
        Driver.GetCommandParams();
        wchar_t code[8]{};
        std::swprintf(code, 8, L"%02X", Driver.Get_CommandCode());
        EXPECT_EQ(ListCell(List(), row, 0), code);
        EXPECT_EQ(ListCell(List(), row, 1), std::to_wstring(Driver.Get_CommandDefTimeout()));
        EXPECT_EQ(ListCell(List(), row, 2), std::to_wstring(Driver.Get_CommandTimeout()));
        EXPECT_EQ(ListCell(List(), row, 3), Driver.Get_CommandName());
    }
    EXPECT_EQ(Page.Get(L"ListView"), Value(FirstRow)) << "the first row is selected";
    EXPECT_EQ(GetText(Page.Control(L"edtTimeout")), std::to_wstring(DriverTimeout(FirstRow)));
}

TEST_F(TimeoutsPage, TheListGrowsWithThePageAndTheFieldKeepsItsLabelUnderIt)
{
    const auto bounds = [](HWND window) {
        RECT place{};
        GetWindowRect(window, &place);
        return place;
    };
    const HWND label = test::FindChild(Page.Handle(), L"Таймаут, мс.:");
    ASSERT_NE(label, nullptr);
    const HWND field = Page.Control(L"edtTimeout");
    const int gap = bounds(field).top - bounds(label).bottom;
    const SIZE size = Page.DesignSize();
    SetWindowPos(Page.Handle(), nullptr, 0, 0, size.cx, size.cy + 300, SWP_NOZORDER | SWP_NOMOVE);

    EXPECT_EQ(bounds(field).top - bounds(label).bottom, gap);
    EXPECT_LE(bounds(List()).bottom, bounds(label).top) << "the list runs over the field's label";
}

TEST_F(TimeoutsPage, SettingOneRowChangesOnlyItAndOnlyInThePageUntilOK)
{
    const int other = DriverTimeout(FirstRow);
    Page.Set(L"ListView", ThirdRow);
    EXPECT_EQ(GetText(Page.Control(L"edtTimeout")), std::to_wstring(DriverTimeout(ThirdRow)));
    SetText(Page.Control(L"edtTimeout"), L"12345");
    EXPECT_THAT(Press(L"btnSetTimeout"), ElementsAre());
    EXPECT_EQ(ListCell(List(), ThirdRow, 2), L"12345");
    EXPECT_EQ(ListCell(List(), FirstRow, 2), std::to_wstring(other));
    EXPECT_NE(DriverTimeout(ThirdRow), 12345) << "written before OK";

    // Selecting the row again shows the page's own value.
    Page.Set(L"ListView", FirstRow);
    Page.Set(L"ListView", ThirdRow);
    EXPECT_EQ(GetText(Page.Control(L"edtTimeout")), L"12345");

    // Without a selected row the button changes nothing.
    Page.Set(L"ListView", -1);
    SetText(Page.Control(L"edtTimeout"), L"777");
    EXPECT_THAT(Press(L"btnSetTimeout"), ElementsAre());
    for (int row = 0; row < Count; ++row)
        EXPECT_NE(ListCell(List(), row, 2), L"777");
}

TEST_F(TimeoutsPage, AllRowsAndTheDefaultsKeepTheSelectionAndANonNumberChangesNothing)
{
    Page.Set(L"ListView", ThirdRow);
    SetText(Page.Control(L"edtTimeout"), L"4000");
    EXPECT_THAT(Press(L"btnSetAll"), ElementsAre());
    for (int row = 0; row < Count; ++row)
        ASSERT_EQ(ListCell(List(), row, 2), L"4000") << row;
    EXPECT_EQ(Page.Get(L"ListView"), Value(ThirdRow));

    SetText(Page.Control(L"edtTimeout"), L"4 с");
    EXPECT_THAT(Press(L"btnSetAll"), ElementsAre(HasSubstr(L"4 с")));
    EXPECT_THAT(Press(L"btnSetTimeout"), ElementsAre(HasSubstr(L"4 с")));
    EXPECT_EQ(ListCell(List(), ThirdRow, 2), L"4000");

    EXPECT_THAT(Press(L"btnSetDefaults"), ElementsAre());
    for (int row = 0; row < Count; ++row)
        ASSERT_EQ(ListCell(List(), row, 2), ListCell(List(), row, 1)) << row;
    EXPECT_EQ(Page.Get(L"ListView"), Value(ThirdRow));

    // The holder's defaults button is not the page's.
    SetText(Page.Control(L"edtTimeout"), L"4000");
    Press(L"btnSetAll");
    Page.SetDefaults();
    EXPECT_EQ(ListCell(List(), FirstRow, 2), L"4000");
}

TEST_F(TimeoutsPage, TheSwitchesShowTheDriversValuesAndAnUnknownUseIsWrittenAsAll)
{
    const test::TimeoutsFileTurn turn;
    struct Case
    {
        int Using;
        bool Adjust;
        bool ForUnknown;
        bool ForAll;
        int Written;
    };
    for (const Case& shown :
         {Case{0, true, true, false, 0}, Case{1, false, false, true, 1}, Case{2, true, false, false, 1}})
    {
        Driver.Set_TimeoutsUsing(shown.Using);
        Driver.Set_AdjustRITimeout(shown.Adjust);
        Page.UpdatePage();
        EXPECT_EQ(Page.Get(L"rbUseForUnknown"), Value(shown.ForUnknown)) << shown.Using;
        EXPECT_EQ(Page.Get(L"rbUseForAll"), Value(shown.ForAll)) << shown.Using;
        EXPECT_EQ(Page.Get(L"chkAdjustRITimeout"), Value(shown.Adjust)) << shown.Using;
        Driver.Set_AdjustRITimeout(!shown.Adjust);
        Page.UpdateObject();
        EXPECT_EQ(Driver.Get_TimeoutsUsing(), shown.Written) << shown.Using;
        EXPECT_EQ(Driver.Get_AdjustRITimeout(), shown.Adjust) << shown.Using;
    }
}

class TimeoutsInTheDialog : public testing::Test, public test::DriverRig
{
protected:
    static constexpr int TimeoutsPageIndex = 3;

    TimeoutsInTheDialog() { Driver.Set_ParamsPageIndex(TimeoutsPageIndex); }

    const test::TimeoutsFileTurn FTurn;
    const std::wstring FFile = test::TimeoutsFileTurn::Path();
};

TEST_F(TimeoutsInTheDialog, OKWritesAndSavesTheTableWhileCancelLeavesTheDriversTimeouts)
{
    const int before = [&] {
        Driver.Set_CommandIndex(ThirdRow);
        Driver.GetCommandParams();
        return Driver.Get_CommandTimeout();
    }();
    {
        TfmParams dialog(Driver);
        dialog.UpdatePage();
        TParamPage& page = dialog.Pages().GetItem(TimeoutsPageIndex);
        ASSERT_EQ(page.Caption(), L"Таймауты");
        SetText(page.Control(L"edtTimeout"), L"6543");
        test::Click(page.Control(L"btnSetAll"));
        test::Click(test::FindChild(dialog.Handle(), L"Отмена"));
        EXPECT_EQ(dialog.Result(), IDCANCEL);
    }
    Driver.Set_CommandIndex(ThirdRow);
    Driver.GetCommandParams();
    EXPECT_EQ(Driver.Get_CommandTimeout(), before);
    EXPECT_FALSE(FileExists(FFile));

    TfmParams dialog(Driver);
    dialog.UpdatePage();
    TParamPage& page = dialog.Pages().GetItem(TimeoutsPageIndex);
    EXPECT_EQ(ListCell(page.Control(L"ListView"), ThirdRow, 2), std::to_wstring(before)) << "reloaded";
    page.Set(L"ListView", ThirdRow);
    SetText(page.Control(L"edtTimeout"), L"6543");
    test::Click(page.Control(L"btnSetTimeout"));
    page.Set(L"rbUseForAll", true);
    page.Set(L"rbUseForUnknown", false);
    test::Click(test::FindChild(dialog.Handle(), L"OK"));
    EXPECT_EQ(dialog.Result(), IDOK);

    Driver.Set_CommandIndex(ThirdRow);
    Driver.GetCommandParams();
    EXPECT_EQ(Driver.Get_CommandTimeout(), 6543);
    EXPECT_EQ(Driver.Get_TimeoutsUsing(), 1);
    // A new object reads the saved table.
    const DriverClient again = Tovex_create();
    again.Set_CommandIndex(ThirdRow);
    again.GetCommandParams();
    EXPECT_EQ(again.Get_CommandTimeout(), 6543);
    EXPECT_EQ(again.Get_TimeoutsUsing(), 1);
}

} // namespace
} // namespace tovex::ui
