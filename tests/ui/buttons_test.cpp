/*
 * Tests switching a form's push buttons off during some work and on again afterwards.
 * EnableButtons marks the buttons it disables and hands back the focused window, and the second
 * call uses both to restore the earlier state. ButtonsOff ties the two steps to a scope.
 */
#include "ui/kit/buttons.h"
#include "ui/kit/dialog.h"

#include <gtest/gtest.h>

#include <commctrl.h>

namespace tovex::ui
{
namespace
{

class Buttons : public testing::Test
{
protected:
    // Declared first because the controls below are created on it while the fixture is being
    // built.
    Dialog FForm{L"Кнопки", 300, 200};
    HWND FEnabled = FForm.AddControl(WC_BUTTONW, L"Проверить", BS_PUSHBUTTON | WS_TABSTOP, {8, 8, 100, 33}, AnchorLeft);
    HWND FDefault = FForm.AddControl(WC_BUTTONW, L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, {8, 40, 100, 65}, AnchorLeft);
    HWND FOffAlready = FForm.AddControl(WC_BUTTONW, L"Записать", BS_PUSHBUTTON, {8, 72, 100, 97}, AnchorLeft);
    HWND FCheck = FForm.AddControl(WC_BUTTONW, L"Флаг", BS_AUTOCHECKBOX, {8, 104, 100, 121}, AnchorLeft);
    HWND FEdit = FForm.AddControl(WC_EDITW, L"", ES_AUTOHSCROLL, {8, 128, 100, 151}, AnchorLeft);
    HWND FFocused = nullptr;

    void SetUp() override
    {
        // Disabled before the switch, so it must still be disabled after the buttons come back on.
        EnableWindow(FOffAlready, FALSE);
        ShowWindow(FForm.Handle(), SW_SHOW);
        SetForegroundWindow(FForm.Handle());
        SetFocus(FDefault);
    }
    void TearDown() override { ShowWindow(FForm.Handle(), SW_HIDE); }
};

TEST_F(Buttons, OffSwitchesOnlyEnabledPushButtonsAndOnRestoresExactlyThose)
{
    EnableButtons(FForm.Handle(), false, FFocused);
    for (HWND window : {FEnabled, FDefault, FOffAlready})
        EXPECT_FALSE(IsWindowEnabled(window));
    EXPECT_TRUE(IsWindowEnabled(FCheck));
    EXPECT_TRUE(IsWindowEnabled(FEdit));
    EXPECT_EQ(FFocused, FDefault);

    // A second switch finds them off and keeps their marks.
    EnableButtons(FForm.Handle(), false, FFocused);
    // One switch on undoes two switches off, since the marks are not counted.
    EnableButtons(FForm.Handle(), true, FFocused);
    EXPECT_TRUE(IsWindowEnabled(FEnabled));
    EXPECT_TRUE(IsWindowEnabled(FDefault));
    EXPECT_FALSE(IsWindowEnabled(FOffAlready));
    EXPECT_EQ(GetFocus(), FDefault);
}

TEST_F(Buttons, FocusReturnsOnlyToAButtonThatCanTakeIt)
{
    {
        const ButtonsOff off(FForm.Handle());
        SetFocus(FEdit);
        // The button that had the focus is hidden while the buttons are off. It is enabled again
        // at the end of the scope, but the focus stays in the edit field.
        ShowWindow(FDefault, SW_HIDE);
    }
    EXPECT_TRUE(IsWindowEnabled(FDefault));
    EXPECT_EQ(GetFocus(), FEdit);
}

} // namespace
} // namespace tovex::ui
