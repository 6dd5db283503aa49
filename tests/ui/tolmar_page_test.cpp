/*
 * Exercises the settings page made by MakeTolmarPage inside a real TfmParams dialog, driving its
 * controls and buttons by caption. The fixture fills and saves a driver, a test loads the page
 * with UpdatePage, edits controls and presses a button, then compares the driver's values. The OK
 * tests read back through a second driver object, so they see what was stored and not just what
 * the first object holds.
 */
#include "support/typelib/driver_rig.h"
#include "support/window_robot.h"
#include "typelib/driver.h"
#include "ui/pages/integration_pages.h"
#include "ui/pages/params_dialog.h"

#include <gmock/gmock.h>

namespace tovex::ui
{
namespace
{

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// The name and value go in as properties first, since TolMarSetParam takes no arguments. A failed
// ASSERT_EQ leaves only this helper, and the caller carries on.
void SetParam(const DriverClient& driver, std::wstring_view name, std::wstring_view value)
{
    driver.Set_TolMarParamName(name);
    driver.Set_TolMarParamValue(value);
    ASSERT_EQ(driver.TolMarSetParam(), 0);
}

std::wstring ReadParam(const DriverClient& driver, std::wstring_view name)
{
    driver.Set_TolMarParamName(name);
    // EXPECT_EQ, because ASSERT_EQ cannot be used in a function that returns a value.
    EXPECT_EQ(driver.TolMarReadParam(), 0);
    return driver.Get_TolMarParamValue();
}

class TolmarPage : public testing::Test, public test::DriverRig
{
protected:
    TolmarPage()
    {
        Driver.Set_TolMarServerURL(L"https://sbp.example.test/api");
        SetParam(Driver, L"sbp.Login", L"shop-12");
        SetParam(Driver, L"sbp.Password", L"s3cret");
        SetParam(Driver, L"sbp.INN", L"7700000001");
        Driver.Set_TolMarUseQRDisplay(true);
        Driver.Set_QRDisplayPortNumber(5);
        Driver.Set_QRDisplayText(L"Оплата по QR");
        Driver.Set_TolMarCashRegisterCode(L"AS1000");
        EXPECT_EQ(Driver.SaveParams(), 0);
    }

    TParamPage& Page() { return Dialog.Pages().GetItem(0); }
    void Press(const wchar_t* caption) { test::Click(test::FindChild(Dialog.Handle(), caption)); }

    // Built before the constructor body sets the driver values, so each test calls UpdatePage or
    // sets up the page after that.
    TfmParams Dialog{Driver, {MakeTolmarPage}};
};

TEST_F(TolmarPage, ShowsTheSettingsWithThePasswordMasked)
{
    Dialog.UpdatePage();
    EXPECT_EQ(Page().Get(L"edtURL"), Value(std::wstring(L"https://sbp.example.test/api")));
    EXPECT_EQ(Page().Get(L"edtLogin"), Value(std::wstring(L"shop-12")));
    EXPECT_EQ(Page().Get(L"edtINN"), Value(std::wstring(L"7700000001")));
    // The list index is zero-based while ports start at 1: port 5 is index 4.
    EXPECT_EQ(Page().Get(L"cbQRPortNumber"), Value(4));
    EXPECT_EQ(Page().Get(L"edtQRDisplayText"), Value(std::wstring(L"Оплата по QR")));
    EXPECT_NE(GetWindowLongPtrW(Page().Control(L"edtPassword"), GWL_STYLE) & ES_PASSWORD, 0);
    EXPECT_EQ(Page().Get(L"edtPassword"), Value(std::wstring(L"******"))) << "the driver object never gives it";
}

TEST_F(TolmarPage, OKWithoutChangesKeepsThePasswordAndWritesTheRestUnchanged)
{
    Dialog.UpdatePage();
    // Logging starts after the fixture's own password write, so the log covers only what OK does.
    StartLog();
    Press(L"OK");
    ASSERT_EQ(Dialog.Result(), IDOK);
    const std::vector<std::wstring> log = TakeLog();
    EXPECT_THAT(log, Not(Contains(HasSubstr(L"sbp set param: sbp.Password"))));
    EXPECT_THAT(log, Contains(HasSubstr(L"sbp set param: sbp.Login: shop-12")));

    const DriverClient stored = Tovex_create();
    EXPECT_EQ(stored.Get_TolMarServerURL(), L"https://sbp.example.test/api");
    EXPECT_EQ(ReadParam(stored, L"sbp.INN"), L"7700000001");
    // The mask has one asterisk per character, six for "s3cret". A stored mask would read the
    // same, so the log check above is what shows the password was not rewritten.
    EXPECT_EQ(ReadParam(stored, L"sbp.Password"), L"******");
    EXPECT_EQ(stored.Get_QRDisplayPortNumber(), 5);
    EXPECT_EQ(stored.Get_TolMarCashRegisterCode(), L"AS1000");
}

TEST_F(TolmarPage, AChangedPasswordIsWrittenAndStoredAtOK)
{
    Dialog.UpdatePage();
    SetText(Page().Control(L"edtPassword"), L"n3w-pass");
    // Index 63 is port 64, as checked below.
    Page().Set(L"cbQRPortNumber", 63);
    StartLog();
    Press(L"OK");
    ASSERT_EQ(Dialog.Result(), IDOK);
    const std::vector<std::wstring> log = TakeLog();
    EXPECT_THAT(log, Contains(HasSubstr(L"sbp set param: sbp.Password")));
    EXPECT_THAT(log, Not(Contains(HasSubstr(L"n3w-pass")))) << "never in the clear";
    const DriverClient stored = Tovex_create();
    EXPECT_EQ(ReadParam(stored, L"sbp.Password"), L"********");
    EXPECT_EQ(stored.Get_QRDisplayPortNumber(), 64);
}

TEST_F(TolmarPage, CancelChangesNothing)
{
    Dialog.UpdatePage();
    SetText(Page().Control(L"edtURL"), L"https://other.example.test");
    SetText(Page().Control(L"edtLogin"), L"someone");
    Press(L"Отмена");
    EXPECT_EQ(Dialog.Result(), IDCANCEL);
    EXPECT_EQ(Driver.Get_TolMarServerURL(), L"https://sbp.example.test/api");
    EXPECT_EQ(ReadParam(Driver, L"sbp.Login"), L"shop-12");
}

TEST_F(TolmarPage, APortOutsideTheListIsKept)
{
    Driver.Set_QRDisplayPortNumber(70);
    Dialog.UpdatePage();
    // Port 70 has no list entry, so nothing is selected. UpdateObject must skip -1, as adding one
    // would write port 0.
    EXPECT_EQ(Page().Get(L"cbQRPortNumber"), Value(-1));
    Page().UpdateObject();
    EXPECT_EQ(Driver.Get_QRDisplayPortNumber(), 70);
}

} // namespace
} // namespace tovex::ui
