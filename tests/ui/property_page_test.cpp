#include "platform/text.h"
#include "support/typelib/driver_rig.h"
#include "support/window_robot.h"
#include "typelib/driver.h"
#include "ui/kit/list.h"
#include "ui/propertypage/connection_pages.h"
#include "ui/propertypage/property_page.h"

#include <gmock/gmock.h>

namespace tovex::ui
{
namespace
{

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// The connection types in the order of their list.
constexpr int LocalItem = 0;
constexpr int PppItem = 3;
constexpr int SocketItem = 4;

class PropertyPage : public testing::Test, public test::DriverRig
{
protected:
    PropertyPage() { Driver.SaveParams(); }

    // The page as the frame shows it.
    void Open()
    {
        Page.Create();
        Page.UpdatePropertyPage();
        Device.ClearRecord();
    }

    HWND Button(std::wstring_view name) { return Page.Buttons().Control(name); }
    bool Enabled(std::wstring_view name) { return IsWindowEnabled(Button(name)) != FALSE; }
    std::wstring Result() { return GetText(Page.Rows().Control(L"edtResult")); }

    void Choose(std::wstring_view list, int item)
    {
        const HWND control = Page.Rows().Control(list);
        SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
        SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(control));
    }

    std::vector<std::wstring> Press(std::wstring_view name)
    {
        const test::MessageBoxAnswerer answerer;
        test::Click(Button(name));
        return answerer.Texts();
    }

    void AddDevice(const wchar_t* name)
    {
        Driver.Set_LDName(name);
        Driver.Set_LDNumber(Driver.GetFreeLDNumber());
        Driver.Set_LDConnectionType(6);
        Driver.Set_LDIPAddress(L"127.0.0.1");
        Driver.Set_LDTCPPort(Server.Port());
        Driver.Set_LDTimeout(30'000);
        DrvCheck(Driver, Driver.AddLD());
    }

    TfmPropertyPage Page{Driver};
};

TEST_F(PropertyPage, ShowsTheDriversConnectionAndSavesItAtOnce)
{
    Driver.Set_Password(27);
    Driver.Set_SysAdminPassword(31);
    Driver.Set_ProtocolType(1);
    Open();
    EXPECT_EQ(GetText(Page.Rows().Control(L"edtPassword")), L"27");
    EXPECT_EQ(Page.Rows().Get(L"edtSysAdminPassword"), Value(31));
    for (const wchar_t* password : {L"edtPassword", L"edtSysAdminPassword"})
        EXPECT_TRUE(GetWindowLongPtrW(Page.Rows().Control(password), GWL_STYLE) & ES_PASSWORD);
    EXPECT_EQ(Page.Rows().Get(L"cbProtocolType"), Value(1));
    EXPECT_EQ(Page.Rows().Get(L"cbConnectionType"), Value(SocketItem));
    ASSERT_NE(Page.ConnectionPage(), nullptr);
    EXPECT_EQ(Page.ConnectionPage()->Tag(), TcpSocketConnection);
    EXPECT_EQ(Page.Rows().Hint(L"cbConnectionType"), Page.ConnectionPage()->GetInfo());
    EXPECT_THAT(Page.Rows().Hint(L"cbProtocolType"), StartsWith(L"Выбор протокол обмена нижнего уровня\n"));
    EXPECT_FALSE(Page.Modified()) << "only typing in the password changes the page";

    const DriverClient saved = Tovex_create();
    EXPECT_EQ(saved.Get_SysAdminPassword(), 31);
    EXPECT_EQ(saved.Get_ProtocolType(), 1);
    EXPECT_EQ(saved.Get_ConnectionType(), TcpSocketConnection);
}

TEST_F(PropertyPage, AConnectionTypeWithoutAnItemBecomesLocalAndIsSaved)
{
    for (const int type : {3, 5})
    {
        Driver.Set_ConnectionType(type);
        TfmPropertyPage page(Driver);
        page.Create();
        page.UpdatePropertyPage();
        EXPECT_EQ(page.Rows().Get(L"cbConnectionType"), Value(LocalItem)) << type;
        EXPECT_EQ(Driver.Get_ConnectionType(), LocalConnection) << type;
        EXPECT_EQ(Tovex_create().Get_ConnectionType(), LocalConnection) << type;
        ASSERT_NE(page.ConnectionPage(), nullptr);
        EXPECT_EQ(page.ConnectionPage()->Tag(), LocalConnection);
    }
}

// Opening the page saves at once, which leaves a serial port that its list lacks as it was.
TEST_F(PropertyPage, OpeningKeepsASerialPortOutsideTheList)
{
    for (const int port : {0, 300})
    {
        Driver.Set_ConnectionType(LocalConnection);
        Driver.Set_ComNumber(port);
        TfmPropertyPage page(Driver);
        page.Create();
        page.UpdatePropertyPage();
        ASSERT_NE(page.ConnectionPage(), nullptr);
        EXPECT_EQ(page.ConnectionPage()->Get(L"cbComNumber"), Value(-1)) << port;
        EXPECT_EQ(Tovex_create().Get_ComNumber(), port);
    }
}

RECT Bounds(HWND window)
{
    RECT bounds{};
    GetWindowRect(window, &bounds);
    return bounds;
}

TEST_F(PropertyPage, TheDevicesButtonLiesBesideTheirListAndNoRowsOverlap)
{
    Open();
    const RECT list = Bounds(Page.Rows().Control(L"cbDevices"));
    const RECT button = Bounds(Page.Rows().Control(L"btnDevices"));
    EXPECT_EQ(button.top, list.top);
    EXPECT_GT(button.left, list.right);

    // The rows, and the connection page under them, each in a place of its own.
    std::vector<HWND> windows;
    for (HWND child = GetWindow(Page.Rows().Handle(), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
        windows.push_back(child);
    ASSERT_NE(Page.ConnectionPage(), nullptr);
    windows.push_back(Page.ConnectionPage()->Handle());
    for (std::size_t first = 0; first < windows.size(); ++first)
        for (std::size_t second = first + 1; second < windows.size(); ++second)
        {
            RECT common{};
            const RECT one = Bounds(windows[first]);
            const RECT other = Bounds(windows[second]);
            EXPECT_FALSE(IntersectRect(&common, &one, &other))
                << GetText(windows[first]) << " and " << GetText(windows[second]);
        }
}

TEST_F(PropertyPage, TheConnectionPageStartsItsFieldsWhereTheRowsStartTheirs)
{
    Open();
    ASSERT_NE(Page.ConnectionPage(), nullptr);
    const LONG rows = Bounds(Page.Rows().Control(L"edtPassword")).left;
    for (HWND child = GetWindow(Page.ConnectionPage()->Handle(), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
    {
        wchar_t kind[16]{};
        GetClassNameW(child, kind, static_cast<int>(std::size(kind)));
        if (lstrcmpiW(kind, L"Edit") == 0 || lstrcmpiW(kind, L"ComboBox") == 0)
        {
            EXPECT_EQ(Bounds(child).left, rows) << GetText(child);
        }
    }
}

TEST_F(PropertyPage, TabGoesFromTheRowsIntoTheConnectionPageAndThenToTheButtons)
{
    Open();
    ASSERT_NE(Page.ConnectionPage(), nullptr);
    const HWND connection = Page.ConnectionPage()->Handle();
    const HWND next = GetNextDlgTabItem(Page.Handle(), Page.Rows().Control(L"edtSysAdminPassword"), FALSE);
    EXPECT_TRUE(IsChild(connection, next)) << GetText(next);
    // Back from the first button lands in the connection page too.
    const HWND before = GetNextDlgTabItem(Page.Handle(), Button(L"btnConnect"), TRUE);
    EXPECT_TRUE(IsChild(connection, before)) << GetText(before);
}

TEST_F(PropertyPage, TheSearchAndExchangeButtonsFollowTheConnectionType)
{
    Open();
    struct Case
    {
        int Item;
        int Tag;
        bool Search;
        bool Exchange;
    };
    for (const Case& type :
         {Case{PppItem, PppConnection, false, true}, Case{SocketItem, TcpSocketConnection, true, true},
          Case{LocalItem, LocalConnection, true, true}})
    {
        Choose(L"cbConnectionType", type.Item);
        EXPECT_EQ(Enabled(L"btnFind"), type.Search) << type.Tag;
        EXPECT_EQ(Enabled(L"btnSetExchangeParams"), type.Exchange) << type.Tag;
        ASSERT_NE(Page.ConnectionPage(), nullptr);
        EXPECT_EQ(Page.ConnectionPage()->Tag(), type.Tag);
        // The page itself is not shown, so its pages are told apart by their own style.
        for (int index = 0; index < Page.ConnectionPage()->Owner()->GetCount(); ++index)
        {
            const TParamPage& page = Page.ConnectionPage()->Owner()->GetItem(index);
            EXPECT_EQ((GetWindowLongPtrW(page.Handle(), GWL_STYLE) & WS_VISIBLE) != 0, page.Tag() == type.Tag)
                << page.Tag() << " with " << type.Tag;
        }
    }
    // The type reaches the driver object with the next writing of the page.
    EXPECT_EQ(Driver.Get_ConnectionType(), TcpSocketConnection);
    Page.DoUpdateObject();
    EXPECT_EQ(Driver.Get_ConnectionType(), LocalConnection);
}

TEST_F(PropertyPage, TheDeviceListIsOpenOnlyWithTwoDevices)
{
    while (Driver.Get_LDCount() > 0)
    {
        Driver.Set_LDIndex(0);
        DrvCheck(Driver, Driver.DeleteLD());
    }
    AddDevice(L"Касса 1");
    Open();
    const HWND list = Page.Rows().Control(L"cbDevices");
    EXPECT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 1);
    EXPECT_FALSE(IsWindowEnabled(list));

    AddDevice(L"Касса 2");
    Page.UpdatePropertyPage();
    EXPECT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 2);
    EXPECT_TRUE(IsWindowEnabled(list));
    wchar_t text[64]{};
    SendMessageW(list, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(std::wstring(text), L"№ 2 Касса 2");

    // Choosing the other device stores the page's settings in the current one and makes the chosen one active.
    const int shown = static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0));
    ASSERT_GE(shown, 0);
    SetText(Page.Rows().Control(L"edtSysAdminPassword"), L"44");
    Choose(L"cbDevices", 1 - shown);
    EXPECT_EQ(Driver.Get_LDIndex(), 1 - shown);
    EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 1 - shown);
    Driver.Set_LDIndex(shown);
    Driver.EnumLD();
    EXPECT_EQ(Driver.Get_LDSysAdminPassword(), 44);

    // A value that cannot be written keeps the device in use, and the list shows it.
    Page.UpdatePropertyPage();
    const int current = Driver.Get_LDIndex();
    SetText(Page.Rows().Control(L"edtSysAdminPassword"), L"четыре");
    {
        const test::MessageBoxAnswerer answerer;
        Choose(L"cbDevices", 1 - current);
        EXPECT_THAT(answerer.Texts(), ElementsAre(HasSubstr(L"четыре")));
    }
    EXPECT_EQ(Driver.Get_LDIndex(), current);
    EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), current);
}

TEST_F(PropertyPage, TheLinkTestNamesTheDeviceAndReleasesThePort)
{
    Open();
    EXPECT_THAT(Press(L"btnConnect"), IsEmpty());
    EXPECT_THAT(Result(), HasSubstr(L" № "));
    EXPECT_EQ(Result(), TrimRight(Driver.Get_UDescription()) + L" № " + Driver.Get_SerialNumber());
    EXPECT_FALSE(Device.Received().empty());
    EXPECT_TRUE(Enabled(L"btnConnect")) << "buttons back on";
    // The port is free again.
    const DriverClient other = Tovex_create();
    EXPECT_EQ(other.LockPort(), 0);
    other.UnlockPort();
}

TEST_F(PropertyPage, ALinkTestThatTheDeviceRefusesShowsTheResultAndGoesNoFurther)
{
    Open();
    Device.Inject(sim::Fault::Error(0x37), {.On = 0xFC, .Times = 1000});
    EXPECT_THAT(Press(L"btnConnect"), IsEmpty());
    EXPECT_THAT(Result(), StartsWith(L"55: "));
    EXPECT_EQ(Device.Count(0x11), 0u) << "connected nonetheless";
    EXPECT_TRUE(Enabled(L"btnConnect"));
}

TEST_F(PropertyPage, APasswordWithLettersStopsTheWritingAndNamesTheField)
{
    Driver.Set_Password(30);
    Open();
    const HWND field = Page.Rows().Control(L"edtPassword");
    SendMessageW(field, WM_CHAR, L'x', 0);
    EXPECT_EQ(GetText(field), L"30") << "letters cannot be typed";
    SetText(field, L"3x");
    EXPECT_TRUE(Page.Modified());
    Driver.Set_ConnectionType(LocalConnection);
    try
    {
        Page.DoUpdateObject();
        ADD_FAILURE() << "accepted";
    }
    catch (const std::exception& error)
    {
        EXPECT_EQ(MessageOf(error), L"Неверное значение поля 'Пароль'.\n\"3x\" не является целым числом.");
    }
    EXPECT_EQ(Driver.Get_Password(), 30);
    EXPECT_EQ(Driver.Get_ConnectionType(), LocalConnection) << "nothing written";
}

TEST_F(PropertyPage, TheExchangeParametersLeaveTheDriversTimeoutAsItWas)
{
    Driver.Set_Timeout(20'000);
    Open();
    {
        const test::Robot robot([] {
            const HWND dialog = test::AwaitWindow(L"Установка параметров обмена");
            ASSERT_NE(dialog, nullptr);
            test::Click(test::FindChild(dialog, L"Закрыть"));
        });
        EXPECT_THAT(Press(L"btnSetExchangeParams"), IsEmpty());
    }
    EXPECT_EQ(Driver.Get_Timeout(), 20'000);
}

TEST_F(PropertyPage, TheServiceDialogOpensWithThePasswordTypedOnThePage)
{
    Open();
    SetText(Page.Rows().Control(L"edtPassword"), L"29");
    std::wstring shown;
    {
        const test::Robot robot([&shown] {
            const HWND dialog = test::AwaitWindow(L"Сервис");
            ASSERT_NE(dialog, nullptr);
            shown = GetText(test::FindChild(dialog, L"29"));
            test::Click(test::FindChild(dialog, L"Закрыть"));
        });
        EXPECT_THAT(Press(L"btnService"), IsEmpty());
    }
    EXPECT_EQ(shown, L"29") << "the service page shows the password that the page wrote";
    EXPECT_TRUE(Enabled(L"btnService"));
}

} // namespace
} // namespace tovex::ui
