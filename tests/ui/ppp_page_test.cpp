/*
 * Checks the page that controls the PPP service and lists its devices, and the dialog that adds
 * one. Three places hold state: the page's list, the service's settings file, and the register's
 * tables, which are read through the driver. Adding a device reaches the list and the tables at
 * once, while the file waits for Apply, which also starts or restarts the service. The page
 * refreshes the service's state on a timer, so the tests call Tick before they look at it.
 */
#include "devicelink/ip_address.h"
#include "devicelink/ppp_settings.h"
#include "devicelink/service_manager.h"
#include "platform/files.h"
#include "support/machine_lock.h"
#include "support/test_service.h"
#include "support/typelib/driver_rig.h"
#include "support/window_robot.h"
#include "ui/kit/dialog.h"
#include "ui/pages/integration_pages.h"
#include "ui/pages/ppp_device_dialog.h"

#include <commctrl.h>
#include <gmock/gmock.h>

namespace tovex::ui
{
namespace
{

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

std::wstring Cell(HWND list, int row, int column)
{
    // Room for 63 characters and the terminator; a longer cell would be cut. The message takes the
    // row as its parameter and the column from iSubItem.
    wchar_t text[64]{};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

int ReadField(const DriverClient& driver, int table, int field)
{
    // Table, row and field have to be set before ReadTable, which leaves its result in the same
    // driver. The row is fixed at 1. A failed read is reported, but the test goes on with whatever
    // value is there.
    driver.Set_TableNumber(table);
    driver.Set_RowNumber(1);
    driver.Set_FieldNumber(field);
    EXPECT_EQ(driver.ReadTable(), 0) << table << "." << field;
    return driver.Get_ValueOfFieldInteger();
}

class PPPPage : public testing::Test, public test::DriverRig
{
protected:
    TParamPage& Make()
    {
        // The page list owns the page, so the reference is good for the rest of the test.
        TParamPage& page = FPages.Add(MakePPPPage());
        page.Place(FHolder.Handle());
        ShowWindow(page.Handle(), SW_SHOW);
        return page;
    }
    // Hands the page its timer message directly, so a test need not wait for the real timer.
    void Tick(TParamPage& page) { SendMessageW(page.Handle(), WM_TIMER, 1, 0); }
    int Rows(TParamPage& page)
    {
        return static_cast<int>(SendMessageW(page.Control(L"lvDevices"), LVM_GETITEMCOUNT, 0, 0));
    }

    // Presses a button of the add dialog when it shows; the pages' dialog under it takes no input meanwhile.
    test::Robot Answer(const wchar_t* button)
    {
        // The caller has to keep the returned robot and have it before clicking: the add dialog is
        // modal, so that click does not return until the robot has pressed a button.
        return test::Robot([this, button] {
            const HWND dialog = test::AwaitWindow(L"Добавить");
            ASSERT_NE(dialog, nullptr);
            EXPECT_FALSE(IsWindowEnabled(FHolder.Handle()));
            test::Click(test::FindChild(dialog, button));
        });
    }

    // Declared before the pages, and so destroyed after them: the window that holds them outlives
    // them.
    Dialog FHolder{L"Страницы", 480, 600};
    TParamPages FPages{Driver};
};

TEST_F(PPPPage, WithoutTheServiceEverythingButTheDevicesModeIsOff)
{
    // Named after the service and held to the end of the test, as the checks below are true only
    // while no such service is installed.
    const test::MachineLock turn{PPPServiceName};
    TParamPage& page = Make();
    Tick(page);
    EXPECT_EQ(GetText(page.Control(L"lblMessage")), L"Служба не установлена");
    for (const wchar_t* button :
         {L"btnStartService", L"btnStopService", L"btnApplyChanges", L"btnAddDevice", L"btnDeleteDevice"})
        EXPECT_FALSE(IsWindowEnabled(page.Control(button))) << button;
    EXPECT_TRUE(IsWindowEnabled(page.Control(L"btnSetPPPRs232")));
}

TEST_F(PPPPage, PPPModeButtonsWriteTheNetworkTable)
{
    TParamPage& page = Make();
    struct Case
    {
        const wchar_t* Button;
        int Mode;
    };
    // Each button writes its number to field 1 of table 21: 1, then 3, and last 0, which is also
    // the value the test leaves behind.
    for (const Case& press : {Case{L"btnSetPPPRs232", 1}, Case{L"btnSetPPPVCOM", 3}, Case{L"btnResetPPP", 0}})
    {
        const test::MessageBoxAnswerer answerer;
        test::Click(page.Control(press.Button));
        EXPECT_THAT(answerer.Texts(),
                    ElementsAre(L"Параметры успешно записаны\r\nПерезагрузите ККТ для вступления в силу"));
        EXPECT_EQ(ReadField(Driver, 21, 1), press.Mode) << press.Button;
    }
}

class PPPPageWithService : public PPPPage
{
protected:
    // FService is a member and exists before this body runs. The settings are written here so that
    // the file is ready before a test makes its page.
    PPPPageWithService()
    {
        TPPPServiceSettings settings;
        settings.Log = true;
        settings.AddFirewallRule = false;
        // This device makes the row COM3, 7700, 7778; the 1080 in the fourth column is not given
        // here.
        settings.AddAuto(3, 7700, 7778);
        settings.SaveToFile(GetPPPServiceConfigFileName());
    }

    const test::TestService FService{PPPServiceName, L"run"};
};

TEST_F(PPPPageWithService, ShowsTheDevicesAndTheServicesState)
{
    TParamPage& page = Make();
    Tick(page);
    EXPECT_EQ(GetText(page.Control(L"lblMessage")), L"Служба остановлена");
    EXPECT_TRUE(IsWindowEnabled(page.Control(L"btnStartService")));
    EXPECT_FALSE(IsWindowEnabled(page.Control(L"btnStopService")));
    EXPECT_EQ(page.Get(L"chkLogEnabled"), Value(true));
    EXPECT_EQ(page.Get(L"chkAddFirewallRule"), Value(false));
    ASSERT_EQ(Rows(page), 1);
    const HWND list = page.Control(L"lvDevices");
    EXPECT_EQ(Cell(list, 0, 0), L"COM3");
    EXPECT_EQ(Cell(list, 0, 1), L"7700");
    EXPECT_EQ(Cell(list, 0, 2), L"7778");
    EXPECT_EQ(Cell(list, 0, 3), L"1080");

    test::Click(page.Control(L"btnStartService"));
    // The start shows on the page only after the next timer message.
    Tick(page);
    EXPECT_EQ(GetText(page.Control(L"lblMessage")), L"Служба запущена");
    EXPECT_FALSE(IsWindowEnabled(page.Control(L"btnStartService")));
    test::Click(page.Control(L"btnStopService"));
}

TEST_F(PPPPageWithService, AddsADeviceWithItsSocksServerAndAppliesTheChecksToo)
{
    // Set before the add dialog opens, which offers the driver's port as its choice.
    Driver.Set_ComNumber(5);
    TParamPage& page = Make();
    {
        const auto robot = Answer(L"ОК");
        test::Click(page.Control(L"btnAddDevice"));
    }
    ASSERT_EQ(Rows(page), 2);
    EXPECT_EQ(Cell(page.Control(L"lvDevices"), 1, 0), L"COM5") << "the driver's port is offered";
    const std::wstring address = Cell(page.Control(L"lvDevices"), 1, 5);
    const std::uint32_t ip = StrToIPv4(address);
    EXPECT_EQ(ReadField(Driver, 16, 19), 1);
    EXPECT_EQ(ReadField(Driver, 16, 20), static_cast<int>(ip >> 24));
    EXPECT_EQ(ReadField(Driver, 16, 23), static_cast<int>(ip & 0xFF));
    EXPECT_EQ(ReadField(Driver, 16, 24), 1080);

    // Changed only on the page, to show that Apply saves the check boxes along with the devices.
    page.Set(L"chkAddFirewallRule", true);
    const test::MessageBoxAnswerer answerer;
    test::Click(page.Control(L"btnApplyChanges"));
    EXPECT_THAT(answerer.Texts(), ElementsAre(L"Изменения сохранены"));
    TPPPServiceSettings saved;
    saved.ReadFromFile(GetPPPServiceConfigFileName());
    EXPECT_THAT(saved.Devices, SizeIs(2));
    EXPECT_TRUE(saved.AddFirewallRule);
    EXPECT_TRUE(ServiceRunning(PPPServiceName)) << "a stopped service is started";

    test::Click(page.Control(L"btnApplyChanges"));
    // The answerer has lived through both presses, so it now holds two messages.
    EXPECT_THAT(answerer.Texts(), ElementsAre(L"Изменения сохранены", L"Изменения сохранены"));
    EXPECT_TRUE(ServiceRunning(PPPServiceName)) << "a running one restarted";
    // Apply has left the service running, so it is stopped before FService is destroyed.
    ServiceStop(PPPServiceName);
}

TEST_F(PPPPageWithService, AClashingPortOrACancelAddsNothing)
{
    // The settings already hold COM3, so accepting the offered port clashes with it and brings up
    // one message.
    Driver.Set_ComNumber(3);
    TParamPage& page = Make();
    {
        // Declared before the robot and so destroyed after it: it still answers boxes while the
        // robot finishes.
        const test::MessageBoxAnswerer answerer;
        const auto robot = Answer(L"ОК");
        test::Click(page.Control(L"btnAddDevice"));
        EXPECT_THAT(answerer.Texts(), SizeIs(1));
    }
    EXPECT_EQ(Rows(page), 1);
    {
        const auto robot = Answer(L"Отмена");
        test::Click(page.Control(L"btnAddDevice"));
    }
    EXPECT_EQ(Rows(page), 1);
    // Covers both attempts, the clash and the Cancel.
    EXPECT_EQ(ReadField(Driver, 16, 19), 0) << "nothing reached the register";
}

TEST_F(PPPPageWithService, DeletesTheSelectedDeviceOnlyFromThePageUntilApply)
{
    TParamPage& page = Make();
    // The button works on the selected row, and a newly filled list is given its selection here.
    ListView_SetItemState(page.Control(L"lvDevices"), 0, LVIS_SELECTED, LVIS_SELECTED);
    test::Click(page.Control(L"btnDeleteDevice"));
    EXPECT_EQ(Rows(page), 0);
    TPPPServiceSettings saved;
    // The file still has the device, because Apply was not pressed.
    saved.ReadFromFile(GetPPPServiceConfigFileName());
    EXPECT_THAT(saved.Devices, SizeIs(1));
}

TEST(PPPDeviceDialog, OffersCOM1ToCOM255AndPreselectsTheGivenPort)
{
    TfmAddPPPDeviceDlg dialog;
    EXPECT_EQ(SendMessageW(dialog.PortList(), CB_GETCOUNT, 0, 0), 255);
    dialog.SelectPort(17);
    EXPECT_EQ(dialog.SelectedPort(), 17);
    // Port 300 is not in the list, and the choice falls back to COM1 instead of staying at 17 or
    // becoming empty.
    dialog.SelectPort(300);
    EXPECT_EQ(dialog.SelectedPort(), 1);
    EXPECT_TRUE(dialog.SetupSocks());
}

} // namespace
} // namespace tovex::ui
