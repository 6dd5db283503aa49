/*
 * Drives the logical device dialog with window messages and checks the result twice: in the
 * dialog's list box and in the driver object that test and dialog share. The fixture deletes every
 * device and has the dialog reread the driver, so each test starts from an empty list. To inspect
 * a device, a test picks its index and calls EnumLD, which overwrites the driver's LD fields; an
 * expectation on those fields therefore holds only for the device enumerated last.
 */
#include "support/typelib/driver_rig.h"
#include "support/window_robot.h"
#include "typelib/driver.h"
#include "ui/propertypage/logical_devices_dialog.h"

#include <gmock/gmock.h>

namespace tovex::ui
{
namespace
{

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

std::vector<std::wstring> Rows(HWND list)
{
    std::vector<std::wstring> rows;
    for (int index = 0; index < SendMessageW(list, LB_GETCOUNT, 0, 0); ++index)
    {
        // LB_GETTEXTLEN leaves out the terminating null, while LB_GETTEXT writes one. It lands on
        // the string's own terminator, so the size stays equal to the visible text and rows
        // compare exactly.
        std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, index, 0)), L'\0');
        SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
        rows.push_back(text);
    }
    return rows;
}

class LogicalDevices : public testing::Test, public test::DriverRig
{
protected:
    LogicalDevices()
    {
        // The count is read again on every pass, so the loop ends only once the driver reports no
        // devices.
        while (Driver.Get_LDCount() > 0)
        {
            Driver.Set_LDIndex(0);
            DrvCheck(Driver, Driver.DeleteLD());
        }
        // Dialog is a member and was built before this body ran, when the old devices still
        // existed. Without this call it would go on showing them.
        Dialog.UpdatePage();
    }

    void Press(const wchar_t* caption) { test::Click(test::FindChild(Dialog.Handle(), caption)); }
    bool Enabled(const wchar_t* caption) { return IsWindowEnabled(test::FindChild(Dialog.Handle(), caption)) != 0; }

    // The device at the index, loaded into the driver's editing fields.
    void Enum(int index)
    {
        Driver.Set_LDIndex(index);
        DrvCheck(Driver, Driver.EnumLD());
    }

    // Driver comes from the DriverRig base, so it is built before the dialog and destroyed after
    // it.
    TfmLogicDevice Dialog{Driver};
};

TEST(LogicalDeviceNames, OneAndTwoDigitNumbersLineUp)
{
    // A one-digit number is padded with a space: 7 gives "№ 7" and 12 gives "№12", both three
    // characters wide.
    EXPECT_EQ(GetDeviceName(L"Касса", 7), L"№ 7 Касса");
    EXPECT_EQ(GetDeviceName(L"Касса", 12), L"№12 Касса");
}

TEST_F(LogicalDevices, WithNoDevicesOnlyAddingIsOffered)
{
    EXPECT_THAT(Rows(Dialog.List()), ElementsAre());
    EXPECT_EQ(GetText(Dialog.NameField()), L"");
    EXPECT_TRUE(Enabled(L"Добавить"));
    EXPECT_FALSE(Enabled(L"Удалить"));
}

TEST_F(LogicalDevices, ANewDeviceIsALocalOneOnTheFirstPortUnderTheFirstFreeNumber)
{
    // Asked before the press, because adding the device takes this number.
    const int number = Driver.GetFreeLDNumber();
    Press(L"Добавить");
    ASSERT_EQ(Driver.Get_LDCount(), 1);
    Enum(0);
    const std::wstring name = L"Устройство №" + std::to_wstring(number);
    EXPECT_EQ(Driver.Get_LDName(), name);
    EXPECT_EQ(Driver.Get_LDNumber(), number);
    EXPECT_EQ(Driver.Get_LDComNumber(), 1);
    EXPECT_EQ(Driver.Get_LDBaudrate(), 1);
    EXPECT_EQ(Driver.Get_LDTimeout(), 3000);
    EXPECT_EQ(Driver.Get_LDTCPPort(), 7778);
    EXPECT_EQ(Driver.Get_LDConnectionType(), 0);
    EXPECT_FALSE(Driver.Get_LDUseIPAddress());
    EXPECT_EQ(Driver.Get_LDEscapeIP(), L"127.0.0.1");
    EXPECT_EQ(Driver.Get_LDEscapePort(), 1000);
    // The number appears twice in the row: for number 1 the name is "Устройство №1" and the row
    // reads "№ 1 Устройство №1".
    EXPECT_THAT(Rows(Dialog.List()), ElementsAre(GetDeviceName(name, number)));
    EXPECT_TRUE(Enabled(L"Удалить"));

    Press(L"Удалить");
    EXPECT_EQ(Driver.Get_LDCount(), 0);
    EXPECT_THAT(Rows(Dialog.List()), ElementsAre());
    EXPECT_FALSE(Enabled(L"Удалить"));
}

TEST_F(LogicalDevices, NinetyNineDevicesAreTheMost)
{
    // The devices go straight into the driver, so the dialog knows nothing of them until
    // UpdatePage. They all bear the same name, which the driver accepts.
    for (int added = 0; added < 99; ++added)
    {
        Driver.Set_LDName(L"Касса");
        DrvCheck(Driver, Driver.AddLD());
    }
    Dialog.UpdatePage();
    EXPECT_THAT(Rows(Dialog.List()), SizeIs(99));
    EXPECT_FALSE(Enabled(L"Добавить"));
}

TEST_F(LogicalDevices, TypingRenamesTheSelectedDeviceAtEveryKeystroke)
{
    Press(L"Добавить");
    Press(L"Добавить");
    SendMessageW(Dialog.List(), LB_SETCURSEL, 1, 0);
    // LB_SETCURSEL moves the selection without notifying the parent, so the notification a real
    // click would cause is sent by hand.
    SendMessageW(Dialog.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Dialog.List()), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(Dialog.List()));
    Enum(1);
    const int number = Driver.Get_LDNumber();
    for (const std::wstring name : {L"З", L"Зал"})
    {
        SetText(Dialog.NameField(), name);
        EXPECT_EQ(Rows(Dialog.List()).at(1), GetDeviceName(name, number));
        // Loads the stored device again, so that the name checked is the one kept for index 1 and
        // not a leftover in the editing fields.
        Enum(1);
        EXPECT_EQ(Driver.Get_LDName(), name);
    }
    Enum(0);
    EXPECT_NE(Driver.Get_LDName(), L"Зал");

    // Another dialog finds the name in the driver object.
    TfmLogicDevice again(Driver);
    // Enum(0) above left the driver at the first device; the index has to be back at 1 before the
    // new dialog reads it.
    Driver.Set_LDIndex(1);
    again.UpdatePage();
    EXPECT_EQ(GetText(again.NameField()), L"Зал");
}

TEST_F(LogicalDevices, AFailedDeletionShowsTheDriversErrorAndKeepsTheList)
{
    Press(L"Добавить");
    // The driver deletes the device with the number in its editing fields.
    Driver.Set_LDNumber(77);
    // Has to exist before the press: the error box is modal, and the click does not return until
    // someone answers it.
    const test::MessageBoxAnswerer answerer;
    Press(L"Удалить");
    EXPECT_EQ(Driver.Get_LDCount(), 1);
    ASSERT_THAT(answerer.Texts(), SizeIs(1));
    EXPECT_THAT(answerer.Texts()[0], HasSubstr(Driver.Get_ResultCodeDescription()));
    EXPECT_THAT(Rows(Dialog.List()), SizeIs(1));
}

TEST_F(LogicalDevices, OpensWithTheFocusOnCloseAndEscapeThereCloses)
{
    Press(L"Добавить");
    HWND focused = nullptr;
    bool closedByEscape = false;
    {
        // ShowModal blocks the test until the dialog closes, so the robot has to be started first
        // and do its checks meanwhile. The inner scope ends its life before the captured results
        // are read.
        const test::Robot robot([&] {
            const HWND window = test::AwaitWindow(L"Логические устройства");
            ASSERT_NE(window, nullptr);
            // GetFocus reports only on the calling thread's own queue; this call can ask about the
            // thread that owns the dialog. It fails unless cbSize is filled in.
            GUITHREADINFO thread{.cbSize = sizeof(GUITHREADINFO)};
            GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
            focused = thread.hwndFocus;
            PostMessageW(focused != nullptr ? focused : window, WM_KEYDOWN, VK_ESCAPE, 0);
            // Waits at most 100 times 20 ms, about two seconds, and stops as soon as the window is
            // hidden.
            for (int wait = 0; wait < 100 && IsWindowVisible(window); ++wait)
                Sleep(20);
            closedByEscape = !IsWindowVisible(window);
            // If Escape did nothing, the dialog is closed another way, so the test fails instead
            // of hanging in ShowModal.
            if (!closedByEscape)
                PostMessageW(window, WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(Dialog.ShowModal(nullptr), IDCANCEL);
    }
    EXPECT_EQ(focused, test::FindChild(Dialog.Handle(), L"Закрыть"));
    EXPECT_TRUE(closedByEscape);
}

TEST_F(LogicalDevices, ADoubleClickClosesWithOKAndTheCloseButtonWithCancel)
{
    Press(L"Добавить");
    // Posted and not sent: the message waits in the queue until the modal loop of the following
    // ShowModal takes it out. A sent one would be handled before the dialog was running.
    const auto post = [&](HWND control, int code) {
        PostMessageW(Dialog.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
                     reinterpret_cast<LPARAM>(control));
    };
    post(Dialog.List(), LBN_DBLCLK);
    EXPECT_EQ(Dialog.ShowModal(nullptr), IDOK);
    post(test::FindChild(Dialog.Handle(), L"Закрыть"), BN_CLICKED);
    EXPECT_EQ(Dialog.ShowModal(nullptr), IDCANCEL);
}

} // namespace
} // namespace tovex::ui
