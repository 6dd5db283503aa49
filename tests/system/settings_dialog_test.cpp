// The settings dialogs as a script opens them: modal on the host's thread, pressed from another one.
#include "foundation/folders.h"
#include "platform/registry.h"
#include "support/timeouts_file.h"
#include "support/typelib/driver_rig.h"
#include "support/window_robot.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>

namespace tovex::test
{
namespace
{

using Values = std::map<std::wstring, std::wstring>;

// A value of any of the types that the driver stores, as text.
std::wstring ValueText(const RegistryKey& key, const std::wstring& name)
{
    try
    {
        return std::to_wstring(key.ReadInteger(name).value_or(0));
    }
    catch (const std::exception&)
    {
    }
    try
    {
        return L"'" + key.ReadString(name).value_or(L"");
    }
    catch (const std::exception&)
    {
    }
    return L"binary " + std::to_wstring(key.ReadBinary(name).value_or(Bytes{}).size());
}

// Every value under the driver's key of the current user's root.
Values StoredSettings()
{
    Values values;
    const auto key = RegistryKey::Open(RegistryRoot::CurrentUser, DriverKeyPath(L"Param"));
    if (key)
        for (const std::wstring& name : key->ValueNames())
            values[name] = ValueText(*key, name);
    return values;
}

class SettingsDialog : public testing::Test, public DriverRig
{
protected:
    // OK in the additional parameters saves the table of command time-outs.
    const TimeoutsFileTurn FTimeoutsFile;

    // Opens the dialog, puts the text into the lock time-out field and presses the button.
    void EditLockTimeout(std::wstring_view text, const wchar_t* button)
    {
        const MessageBoxAnswerer answerer;
        {
            const Robot robot([&] {
                const HWND dialog = AwaitWindow(L"Дополнительные параметры");
                ASSERT_NE(dialog, nullptr);
                const HWND field = FindChild(dialog, L"4321");
                EXPECT_NE(field, nullptr);
                if (field == nullptr)
                {
                    // A dialog left open would hang the test.
                    PostMessageW(dialog, WM_CLOSE, 0, 0);
                    return;
                }
                SetWindowTextW(field, std::wstring(text).c_str());
                Click(FindChild(dialog, button));
            });
            EXPECT_EQ(Driver.ShowAdditionalParams(), 0);
        }
        EXPECT_THAT(answerer.Texts(), testing::IsEmpty());
    }
};

TEST_F(SettingsDialog, OKStoresWhatWasChanged)
{
    Driver.Set_LockTimeout(4321);
    Driver.Set_LogOn(true);
    ASSERT_EQ(Driver.SaveParams(), 0);
    const Values before = StoredSettings();

    EditLockTimeout(L"2500", L"OK");
    EXPECT_EQ(Driver.Get_LockTimeout(), 2500);
    EXPECT_EQ(Tovex_create().Get_LockTimeout(), 2500);

    // Nothing else that was stored changes.
    Values after = StoredSettings();
    ASSERT_TRUE(after.contains(L"LockTimeout"));
    for (const auto& [name, value] : before)
    {
        if (name != L"LockTimeout")
        {
            EXPECT_EQ(after[name], value) << name;
        }
    }
}

TEST_F(SettingsDialog, CancelChangesNothing)
{
    Driver.Set_LockTimeout(4321);
    ASSERT_EQ(Driver.SaveParams(), 0);
    const Values before = StoredSettings();

    EditLockTimeout(L"2500", L"Отмена");
    EXPECT_EQ(Driver.Get_LockTimeout(), 4321);
    EXPECT_EQ(StoredSettings(), before);
}

// The property frame that holds the driver's page.
HWND AwaitPropertyFrame()
{
    return AwaitWindowWith(L"Проверка связи");
}

// Opens the property frame, puts the text into the administrator password field, types a password, which is what
// marks the page changed, and presses the frame's button.
void EditSysAdminPassword(const DriverClient& driver, std::wstring_view text, int button)
{
    const MessageBoxAnswerer answerer;
    {
        const Robot robot([&] {
            const HWND frame = AwaitPropertyFrame();
            ASSERT_NE(frame, nullptr);
            const HWND field = FindChild(frame, L"4321");
            EXPECT_NE(field, nullptr);
            if (field != nullptr)
                SetWindowTextW(field, std::wstring(text).c_str());
            if (const HWND password = FindChild(frame, L"30"); password != nullptr)
                SetWindowTextW(password, L"31");
            PostMessageW(frame, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        });
        EXPECT_EQ(driver.ShowProperties(), 0);
    }
    EXPECT_THAT(answerer.Texts(), testing::IsEmpty());
}

TEST_F(SettingsDialog, ThePropertyPageStoresTheChangedValueAtOKAndOnlyWhatItShowsAtCancel)
{
    Driver.Set_SysAdminPassword(4321);
    ASSERT_EQ(Driver.SaveParams(), 0);
    EditSysAdminPassword(Driver, L"1234", IDCANCEL);
    EXPECT_EQ(Driver.Get_SysAdminPassword(), 4321);
    EXPECT_EQ(Tovex_create().Get_SysAdminPassword(), 4321);

    EditSysAdminPassword(Driver, L"1234", IDOK);
    EXPECT_EQ(Driver.Get_SysAdminPassword(), 1234);
    EXPECT_EQ(Tovex_create().Get_SysAdminPassword(), 1234);
}

TEST_F(SettingsDialog, ABadValueInThePropertyPageShowsItsMessageAndKeepsTheFrameOpen)
{
    Driver.Set_SysAdminPassword(4321);
    ASSERT_EQ(Driver.SaveParams(), 0);
    const MessageBoxAnswerer answerer;
    bool stayedOpen = false;
    {
        const Robot robot([&] {
            const HWND frame = AwaitPropertyFrame();
            ASSERT_NE(frame, nullptr);
            SetWindowTextW(FindChild(frame, L"4321"), L"12 34");
            SetWindowTextW(FindChild(frame, L"30"), L"31");
            SendMessageW(frame, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            stayedOpen = IsWindow(frame) && IsWindowVisible(frame);
            PostMessageW(frame, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        EXPECT_EQ(Driver.ShowProperties(), 0);
    }
    EXPECT_TRUE(stayedOpen);
    EXPECT_THAT(answerer.Texts(), testing::ElementsAre(testing::HasSubstr(L"12 34")));
    EXPECT_EQ(Tovex_create().Get_SysAdminPassword(), 4321);
}

TEST_F(SettingsDialog, TheAboutBoxShowsTheLibrarysVersionTwiceOverTheActiveWindow)
{
    const std::wstring version = Driver.Get_DriverVersion();
    ASSERT_EQ(std::ranges::count(version, L'.'), 3) << version;
    const auto window = [](const wchar_t* caption) {
        return CreateWindowExW(0, L"STATIC", caption, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                               nullptr, nullptr, nullptr);
    };
    const HWND other = window(L"Отчёты");
    const HWND host = window(L"Касса");
    Driver.Set_ParentWnd(static_cast<int>(reinterpret_cast<INT_PTR>(other)));
    // A remote driver server that was never reached does not keep the box from showing.
    Driver.Set_ConnectionType(1);
    SetActiveWindow(host);
    ASSERT_EQ(GetActiveWindow(), host);
    bool owned = false;
    int shown = 0;
    {
        const Robot robot([&] {
            const HWND box = AwaitWindow(L"О программе");
            ASSERT_NE(box, nullptr);
            owned = GetWindow(box, GW_OWNER) == host;
            for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
            {
                wchar_t text[64]{};
                GetWindowTextW(child, text, 64);
                shown += version == text ? 1 : 0;
            }
            Click(FindChild(box, L"OK"));
        });
        EXPECT_EQ(Driver.AboutBox(), 0);
    }
    DestroyWindow(host);
    DestroyWindow(other);
    EXPECT_TRUE(owned) << "the active window owns the box";
    EXPECT_EQ(shown, 2);
}

} // namespace
} // namespace tovex::test
