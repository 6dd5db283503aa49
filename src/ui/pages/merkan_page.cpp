// The marking-code scanner page: the scanner's port and status indication, and the search, link test and key
// agreement that run at once through the driver object.
#include "foundation/translation.h"
#include "platform/format.h"
#include "ui/pages/integration_pages.h"
#include "ui/pages/list_items.h"

namespace tovex::ui
{
namespace
{

using D = DriverClient;

// The list runs from COM1 to COM255.
constexpr int ScannerPorts = 255;

// The QR code that the register prints for the scanner to read, at the left, with paper fed after it to tear off.
constexpr int QRCodeBarcode = 3;
// These values go to the driver's barcode properties in PrintAgreement and nowhere else.
constexpr int LeftAlignment = 1;
constexpr int ErrorCorrectionLevel = 1;
constexpr int FeedAfterAgreement = 14;

// The list is built once and shared by every page made later, because KeptItems never frees what
// it is given.
const std::vector<std::wstring_view>& PortItems()
{
    static const std::vector<std::wstring_view>& items = KeptItems(ComNames(ScannerPorts));
    return items;
}

// Used both by the row of the port list and by CheckConnection, so that the two cannot differ in
// how an item becomes a port number: item 0 is port 1.
Binding ScannerPort()
{
    return BindPort(L"MCScannerComNumber", &D::Get_MCScannerComNumber, &D::Set_MCScannerComNumber);
}

// The check box and the port list are bound to driver properties; the dot size and the state line
// belong to the page alone. The buttons work on the driver object directly, before any OK, and the
// outcome of the search and of the link test appears in the state line.
class MerkanPage final : public TParamPage
{
public:
    MerkanPage()
        : TParamPage(L"Меркан", {{.Name = L"chkMCScannerAutoSendMCStatus",
                                  .Label = L"Автоматически управлять индикацией сканера МЕРКАН при проверке КМ",
                                  .Type = Kind::Check,
                                  .Bound = Bind(L"MCScannerAutoSendMCStatus", &D::Get_MCScannerAutoSendMCStatus,
                                                &D::Set_MCScannerAutoSendMCStatus)},
                                 {.Name = L"cbScannerComPort",
                                  .Label = L"COM порт сканера:",
                                  .Type = Kind::DropDown,
                                  .Bound = ScannerPort(),
                                  .Items = PortItems()},
                                 {.Name = L"btnSearch",
                                  .Label = L"Найти сканер",
                                  .Type = Kind::Button,
                                  .OnClick = [](Page& page) { static_cast<MerkanPage&>(page).Search(); },
                                  .SameLine = true},
                                 {.Name = L"btnCheckConnection",
                                  .Label = L"Провериь связь со сканером",
                                  .Type = Kind::Button,
                                  .OnClick = [](Page& page) { static_cast<MerkanPage&>(page).CheckConnection(); }},
                                 {.Name = L"btnPrintQRAgreement",
                                  .Label = L"Распечатать QR код для согласования со сканером",
                                  .Type = Kind::Button,
                                  .OnClick = [](Page& page) { static_cast<MerkanPage&>(page).PrintAgreement(); }},
                                 {.Name = L"edtDotSize", .Label = L"Размер точки QR (3..8):", .Type = Kind::Digits},
                                 {.Name = L"edtInfo",
                                  .Label = L"Состояние сканера:",
                                  .Type = Kind::Text,
                                  .Anchors = AnchorLeft | AnchorTop | AnchorRight}})
    {
    }

private:
    void Created() override
    {
        // Begins with COM1, so that the list has a selection.
        Set(L"cbScannerComPort", 0);
        // One digit is enough for the 3 to 8 that the label asks for; the start value is the
        // largest of these.
        SendMessageW(Control(L"edtDotSize"), EM_SETLIMITTEXT, 1, 0);
        Set(L"edtDotSize", 8);
        // Read-only and not disabled, so the scanner's description can still be selected and
        // copied.
        SendMessageW(Control(L"edtInfo"), EM_SETREADONLY, TRUE, 0);
    }

    // The scanner blocks the thread; the text is painted before it does.
    void ShowInfo(const std::wstring& text)
    {
        SetText(Control(L"edtInfo"), text);
        // Paints at once instead of waiting for the message loop, which does not run again until
        // the scanner call returns.
        UpdateWindow(Control(L"edtInfo"));
    }

    // The format must take the name, type, firmware version and hardware version in this order.
    // The driver's properties describe the scanner of the last call, so this is used only after a
    // call that succeeded. The versions are written in hexadecimal with at least four digits: 18
    // comes out as 0x0012.
    std::wstring Describe(std::wstring_view format) const
    {
        const D& driver = GetDriver();
        return Format(GetRes(format), driver.Get_MCScannerDeviceName(), driver.Get_MCScannerDeviceType(),
                      driver.Get_MCScannerFirmwareVersion(), driver.Get_MCScannerHardwareVersion());
    }

    // A result other than 0 means that nothing was found, and the port list then keeps its
    // selection.
    void Search()
    {
        const D& driver = GetDriver();
        ShowInfo(GetRes(L"Поиск..."));
        if (driver.MCScannerSearchDevice() != 0)
            return ShowInfo(GetRes(L"Сканер не найден"));
        // Port 5 selects item 4. Without this step, a later write of the list's selection would
        // put the old port back over the one found.
        if (const int number = driver.Get_MCScannerComNumber(); number >= 1)
            Set(L"cbScannerComPort", number - 1);
        ShowInfo(Describe(Translatable(L"Найден: %s (%.2x); Fw ver: 0x%.4x; Hw ver: 0x%.4x")));
    }

    void CheckConnection()
    {
        const D& driver = GetDriver();
        ShowInfo(GetRes(L"Проверка связи..."));
        // Writes the port alone, so that the test uses the one selected now; the check box is not
        // written. The port stays in the driver object even if the dialog is cancelled. With no
        // item selected, the driver's present port is tested.
        ScannerPort().Write(driver, Get(L"cbScannerComPort"));
        if (driver.MCScannerReadDeviceStatus() != 0)
            return ShowInfo(GetRes(L"Нет связи"));
        ShowInfo(Describe(Translatable(L"Есть связь: %s (0x%.2x) ; Fw ver: 0x%.4x; Hw ver: 0x%.4x")));
    }

    // The steps build on one another: the key is read from the scanner, the agreement is made with
    // it, and only then is the code printed.
    void PrintAgreement()
    {
        const D& driver = GetDriver();
        // Writes the page's settings first, so that the calls below reach the scanner on the port
        // selected now.
        UpdateObject();
        Check(driver.MCScannerReadKey());
        Check(driver.MCScannerKeyAgreement());
        driver.Set_BarcodeType(QRCodeBarcode);
        // The parameters that are 0 are set as well, so that no value left by an earlier barcode
        // gets into this print. All of them stay changed in the driver object afterwards.
        driver.Set_BarcodeStartBlockNumber(0);
        driver.Set_BarcodeParameter1(0);
        driver.Set_BarcodeParameter2(0);
        // The third parameter carries the dot size typed on the page.
        driver.Set_BarcodeParameter3(std::get<int>(Get(L"edtDotSize")));
        driver.Set_BarcodeParameter4(0);
        driver.Set_BarcodeParameter5(ErrorCorrectionLevel);
        driver.Set_BarcodeAlignment(LeftAlignment);
        Check(driver.Print2DBarcode());
        driver.Set_StringQuantity(FeedAfterAgreement);
        Check(driver.FeedDocument());
        // The agreement is not complete yet: the scanner still has to read the printed code, so
        // the user is told to do it.
        ShowMessage(Handle(),
                    GetRes(L"QR код распечатан на ККТ.") + L"\r\n" + GetRes(L"Отсканируйте его сканером") + L"\r\n" +
                        GetRes(L"для согласования сканера и ККТ"),
                    0);
    }
};

} // namespace

std::unique_ptr<TParamPage> MakeMerkanPage()
{
    return std::make_unique<MerkanPage>();
}

} // namespace tovex::ui
