/*
 * Tests the pages for the ways of connecting to a device, along with the dialog that chooses a TCP
 * port. A page is placed on a holder window, UpdatePage carries the driver's properties into its
 * controls, and UpdateObject carries them back. Between the two the tests change controls directly
 * or send the messages a user's action would cause. Modal windows are answered by a robot, since
 * the call that opens one does not return until it is closed. The last test takes the full dialog
 * through Cancel and OK.
 */
#include "devicelink/ppp_settings.h"
#include "support/machine_lock.h"
#include "support/sandbox.h"
#include "support/tcp_server.h"
#include "support/test_service.h"
#include "support/typelib/driver_rig.h"
#include "support/window_robot.h"
#include "typelib/driver.h"
#include "ui/pages/params_dialog.h"
#include "ui/propertypage/connection_pages.h"
#include "ui/propertypage/tcp_port_dialog.h"

#include <gmock/gmock.h>

namespace tovex::ui
{
namespace
{

using testing::ElementsAre;

std::wstring ListItem(HWND list, int index)
{
    // The reported length leaves out the terminator, which LB_GETTEXT also writes; it lands on the
    // string's own closing null.
    std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, index, 0)), L'\0');
    SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    return text;
}

std::vector<std::wstring> ComboItems(HWND combo)
{
    std::vector<std::wstring> items;
    for (int index = 0; index < SendMessageW(combo, CB_GETCOUNT, 0, 0); ++index)
    {
        std::wstring text(static_cast<std::size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, index, 0)), L'\0');
        SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
        items.push_back(text);
    }
    return items;
}

std::wstring Chosen(HWND combo)
{
    const auto index = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL gives -1 when nothing is selected, which becomes an empty text here.
    return index < 0 ? std::wstring() : ComboItems(combo).at(static_cast<std::size_t>(index));
}

// A press posted as a user's would be, so that the modal loop wakes for it.
void Press(HWND dialog, std::wstring_view caption)
{
    const HWND button = test::FindChild(dialog, caption);
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Chooses the port of the code in the chooser that the page opens, or cancels it.
test::Robot ChoosePort(std::optional<int> code)
{
    // The robot has to act while the test itself is held in the click that opened the chooser, so
    // it waits for the window by its title.
    return test::Robot([code] {
        const HWND dialog = test::AwaitWindow(L"TCP порт");
        ASSERT_NE(dialog, nullptr);
        if (!code)
            return Press(dialog, L"Отмена");
        const HWND list = FindWindowExW(dialog, nullptr, L"ListBox", nullptr);
        // The row number is the code itself, as the list runs from code 0 to 255.
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(*code), 0);
        Press(dialog, L"ОК");
    });
}

class ConnectionPages : public testing::Test, public test::DriverRig
{
protected:
    // FPages takes the page over, so the reference stays good after the call. The page is placed
    // before UpdatePage fills its controls.
    TParamPage& Make(std::unique_ptr<TParamPage> (*make)())
    {
        TParamPage& page = FPages.Add(make());
        page.Place(FHolder.Handle());
        page.UpdatePage();
        return page;
    }

    // Declared before the pages, so it is destroyed after them.
    Dialog FHolder{L"Страницы", 480, 400};
    TParamPages FPages{Driver};
};

TEST_F(ConnectionPages, SerialPortsAndRatesAreListedAndBoundByIndex)
{
    // The two lists are bound differently. The port number counts from 1, so 3 is row 2, while the
    // rate property is the row itself: 6 is 115200.
    Driver.Set_ComNumber(3);
    Driver.Set_BaudRate(6);
    Driver.Set_Timeout(150);
    TParamPage& page = Make(MakeSerialParamsPage);
    EXPECT_EQ(page.Tag(), 0);
    const std::vector<std::wstring> ports = ComboItems(page.Control(L"cbComNumber"));
    ASSERT_EQ(ports.size(), 256u);
    EXPECT_EQ(ports.front(), L"COM 1");
    EXPECT_EQ(ports.back(), L"COM 256");
    EXPECT_THAT(ComboItems(page.Control(L"cbBaudRate")),
                ElementsAre(L"2400", L"4800", L"9600", L"19200", L"38400", L"57600", L"115200", L"230400", L"460800",
                            L"921600"));
    EXPECT_EQ(Chosen(page.Control(L"cbComNumber")), L"COM 3");
    EXPECT_EQ(Chosen(page.Control(L"cbBaudRate")), L"115200");
    EXPECT_EQ(GetText(page.Control(L"edtTimeout")), L"150");

    // Row 255 must come back as port 256, but rate row 9 as 9.
    page.Set(L"cbComNumber", 255);
    page.Set(L"cbBaudRate", 9);
    SetText(page.Control(L"edtTimeout"), L"2500");
    page.UpdateObject();
    EXPECT_EQ(Driver.Get_ComNumber(), 256);
    EXPECT_EQ(Driver.Get_BaudRate(), 9);
    EXPECT_EQ(Driver.Get_Timeout(), 2500);
}

// A port outside the list selects none, and with none selected the stored port stays as it is.
TEST_F(ConnectionPages, APortOutsideTheListIsKept)
{
    // The nearest values on either side of the list, which covers ports 1 to 256.
    for (const auto make : {MakeSerialParamsPage, MakeTCPParamsPage, MakeDCOMParamsPage})
        for (const int port : {0, 257})
        {
            Driver.Set_ComNumber(port);
            TParamPage& page = Make(make);
            EXPECT_EQ(Chosen(page.Control(L"cbComNumber")), L"") << port;
            page.UpdateObject();
            EXPECT_EQ(Driver.Get_ComNumber(), port) << page.Caption();
        }
}

// Each page's labels stand beside their fields, whose left edges line up.
TEST_F(ConnectionPages, EveryPageLinesItsFieldsUp)
{
    for (const auto make :
         {MakeSerialParamsPage, MakeTCPParamsPage, MakeDCOMParamsPage, MakeTCPSocketParamsPage, MakePPPParamsPage})
    {
        const TParamPage& page = Make(make);
        std::vector<LONG> lefts;
        for (HWND child = GetWindow(page.Handle(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        {
            // A longer class name would be cut short, which does no harm: only the two short names
            // below are looked for.
            wchar_t kind[16]{};
            GetClassNameW(child, kind, static_cast<int>(std::size(kind)));
            if (lstrcmpiW(kind, L"Edit") == 0 || lstrcmpiW(kind, L"ComboBox") == 0)
            {
                RECT bounds{};
                GetWindowRect(child, &bounds);
                lefts.push_back(bounds.left);
            }
        }
        // Guards the next check, which reads front() and would prove nothing with a single field.
        ASSERT_GE(lefts.size(), 2u) << page.Caption();
        EXPECT_THAT(lefts, testing::Each(lefts.front())) << page.Caption();
    }
}

TEST_F(ConnectionPages, TcpServerRadioButtonsChooseBetweenAddressAndComputer)
{
    for (const bool useAddress : {true, false})
    {
        Driver.Set_UseIPAddress(useAddress);
        Driver.Set_IPAddress(L"192.0.2.7");
        Driver.Set_ComputerName(L"TILL-2");
        Driver.Set_TCPPort(211);
        TParamPage& page = Make(MakeTCPParamsPage);
        EXPECT_EQ(page.Get(L"rbIPAddress"), Value(useAddress));
        EXPECT_EQ(page.Get(L"rbComputer"), Value(!useAddress));
        EXPECT_EQ(page.Get(L"edtIPAddress"), Value(std::wstring(L"192.0.2.7")));
        EXPECT_EQ(page.Get(L"edtComputerName"), Value(std::wstring(L"TILL-2")));

        // Both buttons are set, so that the pair never ends up with two chosen or none.
        page.Set(L"rbIPAddress", !useAddress);
        page.Set(L"rbComputer", useAddress);
        SetText(page.Control(L"edtTCPPort"), L"4211");
        SetText(page.Control(L"edtComputerName"), L"TILL-3");
        page.UpdateObject();
        EXPECT_EQ(Driver.Get_UseIPAddress(), !useAddress);
        EXPECT_EQ(Driver.Get_TCPPort(), 4211);
        EXPECT_EQ(Driver.Get_ComputerName(), L"TILL-3");
        // The address was not edited and is kept, although the computer name is now the one in
        // use.
        EXPECT_EQ(Driver.Get_IPAddress(), L"192.0.2.7");
    }
}

TEST_F(ConnectionPages, TcpSocketAddressIsWrittenAsBothNamesAndAlwaysUsedAsAnAddress)
{
    Driver.Set_IPAddress(L"192.0.2.1");
    Driver.Set_ComputerName(L"elsewhere");
    Driver.Set_UseIPAddress(false);
    // A mode other than 0 ticks the box. The number itself is not kept: ticking the box again
    // writes 1, not 3.
    Driver.Set_PlainTransferMode(3);
    TParamPage& page = Make(MakeTCPSocketParamsPage);
    EXPECT_EQ(page.Get(L"edtComputerName"), Value(std::wstring(L"192.0.2.1")));
    EXPECT_EQ(page.Get(L"chkUsePlainTransferMode"), Value(true));
    EXPECT_FALSE(IsWindowVisible(page.Control(L"chkUseTLS")));
    EXPECT_EQ(page.Hint(L"edtComputerName"), L"IP-адрес или имя компьютера");
    EXPECT_EQ(page.Hint(L"edtTCPPort"), L"Значение TCP порта");
    EXPECT_EQ(page.BrowseHint(L"edtTCPPort"), L"Выбрать из списка...");

    SetText(page.Control(L"edtComputerName"), L"kkt.local");
    page.Set(L"chkUsePlainTransferMode", false);
    page.UpdateObject();
    // One field feeds both properties, and UseIPAddress is turned on even though a name was typed.
    EXPECT_EQ(Driver.Get_ComputerName(), L"kkt.local");
    EXPECT_EQ(Driver.Get_IPAddress(), L"kkt.local");
    EXPECT_TRUE(Driver.Get_UseIPAddress());
    EXPECT_EQ(Driver.Get_PlainTransferMode(), 0);
    page.Set(L"chkUsePlainTransferMode", true);
    page.UpdateObject();
    EXPECT_EQ(Driver.Get_PlainTransferMode(), 1);
}

TEST_F(ConnectionPages, TheChosenPortReachesTheFieldOnlyWhenConfirmed)
{
    Driver.Set_TCPPort(7778);
    TParamPage& page = Make(MakeTCPSocketParamsPage);
    const HWND browse = test::FindChild(page.Handle(), L"...");
    {
        // Created before the click, because SendMessageW does not return while the chooser is
        // open.
        const test::Robot cancel = ChoosePort(std::nullopt);
        SendMessageW(browse, BM_CLICK, 0, 0);
    }
    EXPECT_EQ(GetText(page.Control(L"edtTCPPort")), L"7778");
    {
        // Code 21h stands for port 2031h.
        const test::Robot choose = ChoosePort(0x21);
        SendMessageW(browse, BM_CLICK, 0, 0);
    }
    // The high digit of the code opens the port and the low digit follows 3: 21h gives 2031h,
    // which is 8241.
    EXPECT_EQ(GetText(page.Control(L"edtTCPPort")), L"8241");
    EXPECT_EQ(Driver.Get_TCPPort(), 7778) << "until OK";
    // A field emptied by the user still opens the chooser.
    SetText(page.Control(L"edtTCPPort"), L"");
    {
        const test::Robot choose = ChoosePort(0);
        SendMessageW(browse, BM_CLICK, 0, 0);
    }
    // Code 0 gives 0030h, which is 48.
    EXPECT_EQ(GetText(page.Control(L"edtTCPPort")), L"48");
}

TEST_F(ConnectionPages, ThePortChooserListsThePortOfEveryCode)
{
    const TfmSelectTCPPortDlg dialog;
    ASSERT_EQ(SendMessageW(dialog.List(), LB_GETCOUNT, 0, 0), 256);
    // The port is the code's high digit times 1000h, plus 30h, plus the low digit. Code 15 gives
    // 003Fh, or 63; code 16 gives 1030h, or 4144; code 255 gives F03Fh, or 61503.
    EXPECT_EQ(ListItem(dialog.List(), 0), L"48");
    EXPECT_EQ(ListItem(dialog.List(), 15), L"63");
    EXPECT_EQ(ListItem(dialog.List(), 16), L"4144");
    EXPECT_EQ(ListItem(dialog.List(), 255), L"61503");
    EXPECT_EQ(SendMessageW(dialog.List(), LB_GETCURSEL, 0, 0), 0);
}

TEST_F(ConnectionPages, InfoTextsDescribeTheirTypeOnTwoLines)
{
    // The line break inside the text is part of what is checked.
    EXPECT_EQ(Make(MakeSerialParamsPage).GetInfo(),
              L"Тип подключения \"Локально\" используется\r\nдля локального подключения к ККТ через COM-порт");
    EXPECT_EQ(Make(MakePPPParamsPage).GetInfo(), L"Подключение PPP");
    const std::vector<int> tags{Make(MakeTCPParamsPage).Tag(), Make(MakeDCOMParamsPage).Tag(),
                                Make(MakeTCPSocketParamsPage).Tag()};
    // With the serial page's 0, these are the numbers that tell the connection types apart; they
    // do not run on without gaps.
    EXPECT_THAT(tags, ElementsAre(1, 2, 6));
}

TEST_F(ConnectionPages, PppPageListsThePortsOfTheServiceAndShowsTheirLocalAddress)
{
    Driver.Set_ComNumber(9);
    Driver.Set_Timeout(10000);
    // A service name belongs to the whole machine, so tests that use this one take turns. The lock
    // is declared before the service and so is released after the service object is gone.
    const test::MachineLock turn(PPPServiceName);
    {
        TParamPage& page = Make(MakePPPParamsPage);
        EXPECT_EQ(GetText(page.Control(L"lblMessage")), L"Не найдена служба tavrin");
        EXPECT_THAT(ComboItems(page.Control(L"cbbComNumber")), ElementsAre());
        page.UpdateObject();
        // With no port to choose from, the page writes 1 over the 9 set above.
        EXPECT_EQ(Driver.Get_ComNumber(), 1);
    }

    const test::TestService service(PPPServiceName, L"run");
    const std::wstring file = test::ScratchPath(L"kestov.ini");
    // Set again because UpdateObject has just changed it. The service now exists, but its settings
    // file does not, which gives another message and still an empty list.
    Driver.Set_ComNumber(9);
    TParamPage& page = Make(MakePPPParamsPage);
    EXPECT_EQ(GetText(page.Control(L"lblMessage")), L"Файл конфигурации еще не создан");
    EXPECT_THAT(ComboItems(page.Control(L"cbbComNumber")), ElementsAre());

    TPPPServiceSettings settings;
    settings.AddAuto(5, 7001, 7778);
    settings.AddAuto(7, 7002, 7778);
    settings.SaveToFile(file);
    // The same page picks up the file on its next update, without being made anew.
    page.UpdatePage();
    EXPECT_EQ(GetText(page.Control(L"lblMessage")), L"");
    EXPECT_THAT(ComboItems(page.Control(L"cbbComNumber")), ElementsAre(L"COM5", L"COM7"));
    // Port 9 is not among those of the service, so the first one is chosen.
    EXPECT_EQ(Chosen(page.Control(L"cbbComNumber")), L"COM5");
    EXPECT_EQ(GetText(page.Control(L"lblIPInfo")), L"127.0.0.1:" + std::to_wstring(*settings.GetTCPPortByComNumber(5)));

    const HWND ports = page.Control(L"cbbComNumber");
    SendMessageW(ports, CB_SETCURSEL, 1, 0);
    // CB_SETCURSEL raises no notification, and the address label changes in answer to this one.
    SendMessageW(page.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(ports), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(ports));
    EXPECT_EQ(GetText(page.Control(L"lblIPInfo")), L"127.0.0.1:" + std::to_wstring(*settings.GetTCPPortByComNumber(7)));
    page.UpdateObject();
    // The number belongs to the chosen port and not to its row: row 1 is COM7.
    EXPECT_EQ(Driver.Get_ComNumber(), 7);
}

TEST_F(ConnectionPages, OKStoresTheConnectionAndCancelChangesNothing)
{
    Driver.Set_ComNumber(2);
    Driver.Set_Timeout(100);
    // Stored first, so that there is something for Cancel to leave unchanged.
    ASSERT_EQ(Driver.SaveParams(), 0);
    const std::vector<PageMaker> pages{MakeSerialParamsPage};
    const auto change = [](TfmParams& dialog) {
        TParamPage& page = dialog.Pages().GetItem(0);
        // Row 6 is COM 7, the number expected after OK.
        page.Set(L"cbComNumber", 6);
        SetText(page.Control(L"edtTimeout"), L"900");
    };
    {
        TfmParams dialog(Driver, pages);
        dialog.UpdatePage();
        change(dialog);
        test::Click(test::FindChild(dialog.Handle(), L"Отмена"));
        EXPECT_EQ(dialog.Result(), IDCANCEL);
    }
    EXPECT_EQ(Driver.Get_ComNumber(), 2);
    // A newly created object reads the stored parameters, so this shows that Cancel left the
    // storage alone as well as the driver in hand.
    EXPECT_EQ(Tovex_create().Get_Timeout(), 100);

    TfmParams dialog(Driver, pages);
    dialog.UpdatePage();
    change(dialog);
    test::Click(test::FindChild(dialog.Handle(), L"OK"));
    EXPECT_EQ(dialog.Result(), IDOK);
    // Created after OK, so its values come from what the dialog stored.
    const DriverClient stored = Tovex_create();
    EXPECT_EQ(stored.Get_ComNumber(), 7);
    EXPECT_EQ(stored.Get_Timeout(), 900);
}

} // namespace
} // namespace tovex::ui
