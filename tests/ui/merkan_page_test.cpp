/*
 * Runs the scanner page inside the parameters dialog and checks choosing a port, testing the link,
 * searching and printing the agreement code. The combo box holds an index counted from zero and
 * the driver a port number counted from one, so the two differ by one throughout. UpdatePage
 * carries the driver's values to the page; OK or UpdateObject carries them back, and the link test
 * writes the port by itself.
 */
#include "support/fake_scanner.h"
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

using testing::ElementsAre;

class MerkanPage : public testing::Test, public test::DriverRig
{
protected:
    // The dialog is built from a single page maker, so its only page has index 0.
    TParamPage& Page() { return Dialog.Pages().GetItem(0); }
    void Press(const wchar_t* name) { test::Click(Page().Control(name)); }
    std::wstring Info() { return GetText(Page().Control(L"edtInfo")); }

    TfmParams Dialog{Driver, {MakeMerkanPage}};
};

TEST_F(MerkanPage, OKStoresThePortChosenAndCancelChangesNothing)
{
    Driver.Set_MCScannerComNumber(3);
    ASSERT_EQ(Driver.SaveParams(), 0);
    Dialog.UpdatePage();
    EXPECT_EQ(Page().Get(L"cbScannerComPort"), Value(2));
    Page().Set(L"cbScannerComPort", 11);
    Page().Set(L"chkMCScannerAutoSendMCStatus", true);
    test::Click(test::FindChild(Dialog.Handle(), L"Отмена"));
    EXPECT_EQ(Driver.Get_MCScannerComNumber(), 3);

    // The first dialog has been closed by Cancel, so OK is tried on a new one.
    TfmParams again(Driver, {MakeMerkanPage});
    again.UpdatePage();
    again.Pages().GetItem(0).Set(L"cbScannerComPort", 11);
    test::Click(test::FindChild(again.Handle(), L"OK"));
    ASSERT_EQ(again.Result(), IDOK);
    // A newly created driver knows only what was saved. Index 11 stands for port 12.
    EXPECT_EQ(Tovex_create().Get_MCScannerComNumber(), 12);
}

TEST_F(MerkanPage, APortOutsideTheListIsKept)
{
    // Port 256 has no row, so the combo shows -1. Adding one to that would write port 0;
    // UpdateObject has to leave the driver's value alone.
    Driver.Set_MCScannerComNumber(256);
    Dialog.UpdatePage();
    EXPECT_EQ(Page().Get(L"cbScannerComPort"), Value(-1));
    Page().UpdateObject();
    EXPECT_EQ(Driver.Get_MCScannerComNumber(), 256);
}

TEST_F(MerkanPage, TheLinkTestWritesThePortAndShowsTheScannerOrNoLink)
{
    // The last number, 201, comes back in the text as 0xC9.
    const test::FakeScanner scanner(0x0105, 0x0002, 201);
    Dialog.UpdatePage();
    Page().Set(L"cbScannerComPort", scanner.ComNumber() - 1);
    Press(L"btnCheckConnection");
    EXPECT_EQ(Driver.Get_MCScannerComNumber(), scanner.ComNumber());
    // No search has named the scanner yet.
    EXPECT_EQ(Info(), L"Есть связь:  (0xC9) ; Fw ver: 0x0105; Hw ver: 0x0002");

    // This one answers every request with no bytes at all: the port exists, but nothing usable
    // comes back.
    const test::FakeScanner silent([](ByteView) { return Bytes{}; });
    Page().Set(L"cbScannerComPort", silent.ComNumber() - 1);
    Press(L"btnCheckConnection");
    EXPECT_EQ(Info(), L"Нет связи");
    EXPECT_EQ(Driver.Get_MCScannerComNumber(), silent.ComNumber()) << "written even so";
}

TEST_F(MerkanPage, ASearchSelectsThePortOfTheScannerFound)
{
    const test::FakeScanner scanner(0x0105, 0x0002, 201);
    Dialog.UpdatePage();
    Press(L"btnSearch");
    EXPECT_EQ(Page().Get(L"cbScannerComPort"), Value(scanner.ComNumber() - 1));
    EXPECT_EQ(Info(), L"Найден: " + Driver.Get_MCScannerDeviceName() + L" (C9); Fw ver: 0x0105; Hw ver: 0x0002");
}

TEST_F(MerkanPage, TheAgreementCodeIsPrintedWithTheDotSizeGivenAndPaperFedAfterIt)
{
    const test::FakeScanner scanner;
    Driver.Set_MCScannerComNumber(scanner.ComNumber());
    Dialog.UpdatePage();
    // The typed 6 is expected in BarcodeParameter3 after printing.
    SetText(Page().Control(L"edtDotSize"), L"6");
    const test::MessageBoxAnswerer answerer;
    Press(L"btnPrintQRAgreement");
    EXPECT_THAT(
        answerer.Texts(),
        ElementsAre(L"QR код распечатан на ККТ.\r\nОтсканируйте его сканером\r\nдля согласования сканера и ККТ"));
    // The driver's properties keep the values of the calls just made, which shows how the page
    // printed and how many lines it fed.
    EXPECT_EQ(Driver.Get_BarcodeType(), 3);
    EXPECT_EQ(Driver.Get_BarcodeParameter3(), 6);
    EXPECT_EQ(Driver.Get_BarcodeAlignment(), 1);
    EXPECT_EQ(Driver.Get_StringQuantity(), 14);
}

} // namespace
} // namespace tovex::ui
