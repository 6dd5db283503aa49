#include "platform/code_page.h"
#include "platform/socket.h"
#include "support/serial_pair.h"
#include "support/simulator/link.h"
#include "support/typelib/driver_rig.h"
#include "support/window_robot.h"
#include "typelib/driver.h"
#include "ui/kit/list.h"
#include "ui/propertypage/device_search.h"

#include <gmock/gmock.h>

#include <chrono>

namespace tovex::ui
{
namespace
{

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Lets the window's timer and posted messages run until the condition holds, for ten seconds at most.
template <class Condition>
bool PumpUntil(Condition&& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    MSG message{};
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
    return true;
}

// A simulated register on the far end of a serial pair.
class SerialDevice
{
public:
    SerialDevice()
    {
        Line.Serve([this](ByteView bytes) {
            const sim::Octets answer = FLink.Receive(sim::OctetView(bytes.data(), bytes.size())).Data();
            return Bytes(answer.begin(), answer.end());
        });
    }

    sim::Simulator Device;
    test::SerialPair Line;

private:
    sim::Link FLink{Device};
};

TSerialPortRec PortOf(int comNumber)
{
    const std::wstring name = L"COM" + std::to_wstring(comNumber);
    return {name, L"Порт (" + name + L")", L"ACPI\\PNP0501", comNumber};
}

class SerialSearch : public testing::Test, public test::DriverRig
{
protected:
    SerialSearch()
    {
        Driver.Set_BaudRate(2);
        Driver.Set_ComNumber(9);
        Driver.Set_SysAdminPassword(29);
    }

    TDeviceSearch::PortLister Ports() const
    {
        return [this] {
            TSerialPorts ports;
            ports.push_back(PortOf(Register.Line.ComNumber()));
            ports.push_back(PortOf(Silent.ComNumber()));
            return ports;
        };
    }

    // The row of the port, after the row "Все".
    static int RowOf(HWND list, int comNumber)
    {
        for (int row = 1; row < ListRowCount(list); ++row)
            if (ListCell(list, row, 0) == L"COM" + std::to_wstring(comNumber))
                return row;
        return -1;
    }

    static void CheckBox(TfmDeviceSearch& dialog, int row, bool checked) { CheckListRow(dialog.List(), row, checked); }

    SerialDevice Register;
    test::SerialPair Silent;
};

TEST_F(SerialSearch, ListsEveryPortCheckedAndTheRowAllChecksThemTogether)
{
    TfmDeviceSearch dialog(Driver, 0, Ports());
    const HWND list = dialog.List();
    ASSERT_EQ(ListRowCount(list), 3);
    EXPECT_EQ(ListCell(list, 0, 0), L"Все");
    const int row = RowOf(list, Silent.ComNumber());
    ASSERT_GT(row, 0);
    EXPECT_EQ(ListCell(list, row, 2), L"Порт (COM" + std::to_wstring(Silent.ComNumber()) + L")");
    EXPECT_EQ(ListCell(list, row, 1), L"");
    for (int index = 0; index < 3; ++index)
        EXPECT_TRUE(ListRowChecked(list, index)) << index;

    CheckBox(dialog, 0, false);
    for (int index = 1; index < 3; ++index)
        EXPECT_FALSE(ListRowChecked(list, index)) << index;
    CheckBox(dialog, 0, true);
    EXPECT_TRUE(ListRowChecked(list, row));
    EXPECT_FALSE(IsWindowEnabled(dialog.Button(IDOK)));
    EXPECT_FALSE(IsWindowEnabled(dialog.Button(TfmDeviceSearch::StopId)));
}

TEST_F(SerialSearch, FindsTheRegisterAndTakesItsPortOverOnADoubleClick)
{
    TfmDeviceSearch dialog(Driver, 0, Ports());
    const HWND list = dialog.List();
    const int silent = RowOf(list, Silent.ComNumber());
    const int found = RowOf(list, Register.Line.ComNumber());
    // A port left unchecked is not searched.
    CheckBox(dialog, silent, false);
    const int timeout = Driver.Get_Timeout();
    {
        const test::Robot robot([&] {
            const HWND window = test::AwaitWindow(L"Поиск оборудования");
            ASSERT_NE(window, nullptr);
            test::Click(dialog.Button(TfmDeviceSearch::StartId));
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!IsWindowEnabled(dialog.Button(IDOK)) && std::chrono::steady_clock::now() < deadline)
                Sleep(20);
            EXPECT_TRUE(IsWindowEnabled(dialog.Button(IDOK))) << "no device marked";
            EXPECT_EQ(SelectedListRow(list), found);
            EXPECT_EQ(ListCell(list, found, 1), L"115200");
            EXPECT_EQ(ListCell(list, silent, 1), L"") << "searched";
            NMITEMACTIVATE click{};
            click.hdr = {list, TfmDeviceSearch::ListId, static_cast<UINT>(NM_DBLCLK)};
            click.iItem = found;
            SendMessageW(window, WM_NOTIFY, TfmDeviceSearch::ListId, reinterpret_cast<LPARAM>(&click));
            if (IsWindowVisible(window))
                PostMessageW(window, WM_CLOSE, 0, 0);
        });
        dialog.Show(nullptr);
    }
    EXPECT_EQ(Driver.Get_ComNumber(), Register.Line.ComNumber());
    EXPECT_EQ(Driver.Get_BaudRate(), 6);
    EXPECT_EQ(Driver.Get_Timeout(), timeout);
    EXPECT_GE(Register.Device.Count(0xFC), 1u);
    EXPECT_THAT(Silent.ReadSome(100), IsEmpty());
}

TEST_F(SerialSearch, StartsByItselfWhenAskedAndItsOKButtonTakesNothingOver)
{
    Driver.Set_AutoStartSearch(true);
    TfmDeviceSearch dialog(Driver, 0, Ports());
    {
        const test::Robot robot([&] {
            const HWND window = test::AwaitWindow(L"Поиск оборудования");
            ASSERT_NE(window, nullptr);
            const HWND ok = dialog.Button(IDOK);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!IsWindowEnabled(ok) && std::chrono::steady_clock::now() < deadline)
                Sleep(20);
            EXPECT_TRUE(IsWindowEnabled(ok)) << "no search started by itself";
            // Pressed with the mouse, as the list holds the focus after a find.
            PostMessageW(ok, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
            PostMessageW(ok, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
            const auto closing = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (IsWindowVisible(window) && std::chrono::steady_clock::now() < closing)
                Sleep(20);
            if (IsWindowVisible(window))
            {
                ADD_FAILURE() << "OK did not close the dialog";
                PostMessageW(window, WM_CLOSE, 0, 0);
            }
        });
        dialog.Show(nullptr);
    }
    EXPECT_EQ(Driver.Get_ComNumber(), 9);
    EXPECT_EQ(Driver.Get_BaudRate(), 2);
    EXPECT_EQ(Driver.Get_SysAdminPassword(), 29);
}

TEST_F(SerialSearch, ClosingWithoutTakingADeviceOverKeepsTheDriversOwnValues)
{
    TfmDeviceSearch dialog(Driver, 0, Ports());
    {
        const test::Robot robot([&] {
            const HWND window = test::AwaitWindow(L"Поиск оборудования");
            ASSERT_NE(window, nullptr);
            // The driver changes meanwhile; closing writes back what the dialog took when it opened.
            Driver.Set_ComNumber(3);
            test::Click(dialog.Button(IDCANCEL));
        });
        dialog.Show(nullptr);
    }
    EXPECT_EQ(Driver.Get_ComNumber(), 9);
    EXPECT_EQ(Driver.Get_BaudRate(), 2);
    EXPECT_EQ(Driver.Get_SysAdminPassword(), 29);
}

class NetworkSearchDialog : public testing::Test, public test::DriverRig
{
protected:
    void Announce(const std::string& text, IpVersion version)
    {
        UdpSocket::Connect(version == IpVersion::V4 ? L"127.0.0.1" : L"::1", FPort, version).Write(AsBytes(text));
    }

    const int FPort = UdpSocket::Bind(L"127.0.0.1", 0).Port();
};

TEST_F(NetworkSearchDialog, ListsTheDevicesHeardAndHandsTheChosenAddressOver)
{
    TfmDeviceSearchTCP dialog(Driver, FPort);
    const HWND list = dialog.List();
    Announce("ABC; SN 0001; IP 127.0.0.1; port 7778", IpVersion::V4);
    Announce("ABC; SN 0002; IPV6A ::1; port 7000", IpVersion::V6);
    ASSERT_TRUE(PumpUntil([&] { return ListRowCount(list) == 2; }));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog.Handle(), IDOK))) << "nothing selected";
    int ipv6 = ListCell(list, 0, 0) == L"0002" ? 0 : 1;
    EXPECT_EQ(ListCell(list, ipv6, 1), L"::1");
    EXPECT_EQ(ListCell(list, ipv6, 2), L"7000");
    EXPECT_EQ(ListCell(list, 1 - ipv6, 1), L"127.0.0.1");

    SelectListRow(list, ipv6);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog.Handle(), IDOK)));
    test::Click(GetDlgItem(dialog.Handle(), IDOK));
    EXPECT_TRUE(dialog.Closed());
    EXPECT_EQ(Driver.Get_IPAddress(), L"::1");
    EXPECT_EQ(Driver.Get_ComputerName(), L"::1");
    EXPECT_EQ(Driver.Get_TCPPort(), 7000);
}

TEST_F(NetworkSearchDialog, WithoutASelectedRowNothingIsTakenOver)
{
    Driver.Set_TCPPort(1234);
    TfmDeviceSearchTCP dialog(Driver, FPort);
    dialog.TakeOver();
    EXPECT_FALSE(dialog.Closed());
    EXPECT_EQ(Driver.Get_TCPPort(), 1234);
}

class SearchSettings : public testing::Test, public test::DriverRig
{
};

TEST_F(SearchSettings, OKStoresAndSavesADefaultsPressOnlyFillsTheControlsAndABadTimeoutKeepsTheDialogOpen)
{
    Driver.Set_SearchTimeout(500);
    Driver.Set_AutoStartSearch(true);
    Driver.SaveParams();
    {
        TfmSearchSettings dialog(Driver);
        EXPECT_EQ(dialog.Rows().Get(L"edtSearchTimeout"), Value(500));
        EXPECT_EQ(dialog.Rows().Get(L"chbStartOnShow"), Value(true));
        test::Click(dialog.Rows().Control(L"btnSetDefaults"));
        EXPECT_EQ(dialog.Rows().Get(L"edtSearchTimeout"), Value(200));
        EXPECT_EQ(dialog.Rows().Get(L"chbStartOnShow"), Value(false));
        test::Click(GetDlgItem(dialog.Handle(), IDCANCEL));
        EXPECT_EQ(Driver.Get_SearchTimeout(), 500);
        EXPECT_TRUE(Driver.Get_AutoStartSearch());
    }
    TfmSearchSettings dialog(Driver);
    SetText(dialog.Rows().Control(L"edtSearchTimeout"), L"2 с");
    {
        const test::MessageBoxAnswerer answerer;
        test::Click(GetDlgItem(dialog.Handle(), IDOK));
        EXPECT_THAT(answerer.Texts(), ElementsAre(HasSubstr(L"2 с")));
    }
    EXPECT_FALSE(dialog.Closed());
    SetText(dialog.Rows().Control(L"edtSearchTimeout"), L"750");
    dialog.Rows().Set(L"chbStartOnShow", false);
    test::Click(GetDlgItem(dialog.Handle(), IDOK));
    EXPECT_TRUE(dialog.Closed());
    const DriverClient saved = Tovex_create();
    EXPECT_EQ(saved.Get_SearchTimeout(), 750);
    EXPECT_FALSE(saved.Get_AutoStartSearch());
}

TEST_F(SearchSettings, ThePageShowsAndWritesBackBothSettings)
{
    Driver.Set_SearchTimeout(300);
    Driver.Set_AutoStartSearch(false);
    Dialog holder(L"Страницы", 400, 300);
    TParamPages pages(Driver);
    TParamPage& page = pages.Add(MakeSearchPage());
    page.Place(holder.Handle());
    page.UpdatePage();
    EXPECT_EQ(page.Caption(), L"Поиск");
    EXPECT_EQ(page.Get(L"edtSearchTimeout"), Value(300));
    SetText(page.Control(L"edtSearchTimeout"), L"900");
    page.Set(L"chbStartOnShow", true);
    page.UpdateObject();
    EXPECT_EQ(Driver.Get_SearchTimeout(), 900);
    EXPECT_TRUE(Driver.Get_AutoStartSearch());
}

} // namespace
} // namespace tovex::ui
