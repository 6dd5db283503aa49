// Renders every settings page and dialog to a bitmap file, so that their layout can be looked at without a desktop.
//
// screenshots FOLDER [LOCALE]: one "NN.bmp" for each page of the additional parameters dialog; with a locale folder,
// in English, from its EN catalogue.
#include "engine/firmware_update_params.h"
#include "foundation/translation.h"
#include "platform/com.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "support/sandbox.h"
#include "support/typelib/driver_rig.h"
#include "typelib/driver_table_writer.h"
#include "ui/dialogs/service_dialog.h"
#include "ui/dialogs/service_pages.h"
#include "ui/pages/params_dialog.h"
#include "ui/pages/plugin_pages.h"
#include "ui/pages/ppp_device_dialog.h"
#include "ui/propertypage/about_box.h"
#include "ui/propertypage/connection_pages.h"
#include "ui/propertypage/device_search.h"
#include "ui/propertypage/exchange_params_dialog.h"
#include "ui/propertypage/logical_devices_dialog.h"
#include "ui/propertypage/property_page.h"
#include "ui/tables/import_export_dialog.h"
#include "ui/tables/table_editors.h"
#include "ui/tables/tables_dialog.h"
#include "ui/tables/write_report_dialogs.h"

#include <cstdio>

namespace tovex
{
namespace
{

// Handles window messages for about the given time, since windows paint only while their messages
// are dispatched.
void Pump(DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    MSG message{};
    // The unsigned difference stays right when the tick counter wraps to zero.
    while (GetTickCount() - start < milliseconds)
    {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
}

// A 24-bit bitmap file of what is drawn on the DC in the rectangle.
void SaveBitmap(HDC source, int left, int top, int width, int height, const std::wstring& file)
{
    const HDC memory = CreateCompatibleDC(source);
    BITMAPINFO info{};
    // A positive height means rows from the bottom up, the order of a bitmap file, so the pixels
    // can be written just as they lie in memory.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    // The pixel memory belongs to the bitmap, so bits is valid only until DeleteObject.
    const HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, left, top, SRCCOPY);
    // GDI may still hold the copy in its batch; without the flush the pixels read below could be
    // incomplete.
    GdiFlush();
    // Rows are padded to a multiple of four bytes: a width of 301 takes 903 bytes and is rounded
    // up to 904.
    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    const DWORD size = stride * static_cast<DWORD>(height);
    // 0x4D42 is stored as the letters "BM". The pixels start right after the two headers, as
    // 24-bit images need no colour table.
    BITMAPFILEHEADER header{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + size), 0,
                            0, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER))};
    Bytes data(reinterpret_cast<const std::uint8_t*>(&header),
               reinterpret_cast<const std::uint8_t*>(&header) + sizeof header);
    const auto* infoBytes = reinterpret_cast<const std::uint8_t*>(&info.bmiHeader);
    data.insert(data.end(), infoBytes, infoBytes + sizeof(BITMAPINFOHEADER));
    const auto* pixels = static_cast<const std::uint8_t*>(bits);
    data.insert(data.end(), pixels, pixels + size);
    WriteFileData(file, data);
    // A bitmap must be out of the DC before it is deleted, and the DC goes last.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

// What the screen shows of the window's client area. Without a window manager on the display the frame is not drawn,
// so it is left out.
void Capture(HWND window, const std::wstring& file)
{
    RECT bounds{};
    GetClientRect(window, &bounds);
    // The client rectangle starts at 0,0; taken as two points, its corners are moved to screen
    // coordinates.
    MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&bounds), 2);
    // The copy comes from the screen, not from the window, so anything lying on top would be in
    // the picture. Show therefore brings the window to the front first.
    const HDC screen = GetDC(nullptr);
    SaveBitmap(screen, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, file);
    ReleaseDC(nullptr, screen);
}

// A picture such as a shop would load for its receipts: a frame, a circle and a word.
std::wstring DrawLogo(const std::wstring& folder)
{
    constexpr int width = 300;
    constexpr int height = 120;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    // Made to match the screen: a new memory DC holds a one-bit bitmap, and a bitmap compatible
    // with that would be black and white.
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    PatBlt(memory, 0, 0, width, height, WHITENESS);
    // The pens and brushes are stock objects, which need no deletion.
    SelectObject(memory, GetStockObject(BLACK_PEN));
    SelectObject(memory, GetStockObject(GRAY_BRUSH));
    Rectangle(memory, 2, 2, width - 2, height - 2);
    SelectObject(memory, GetStockObject(BLACK_BRUSH));
    Ellipse(memory, 20, 20, 100, 100);
    // Keeps the text from painting a box of background colour over the grey.
    SetBkMode(memory, TRANSPARENT);
    TextOutW(memory, 130, 50, L"TOVEX", 5);
    const std::wstring file = JoinPath(folder, L"logo.bmp");
    // Saved while the bitmap is still selected, since SaveBitmap reads through the DC.
    SaveBitmap(memory, 0, 0, width, height, file);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return file;
}

// Brings a window to the front, gives it 400 ms of messages to paint itself, and only then copies
// it from the screen.
void Show(HWND window, const std::wstring& file)
{
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    Pump(400);
    Capture(window, file);
}

// A connection page alone, in a holder of its size.
void RenderConnectionPage(const DriverClient& driver, std::unique_ptr<ui::TParamPage> made, const std::wstring& file)
{
    ui::TParamPages pages(driver);
    // Takes the caption before made is moved into pages on the next line. The size is provisional.
    ui::Dialog holder(made->Caption(), 100, 100);
    ui::TParamPage& page = pages.Add(std::move(made));
    page.Place(holder.Handle());
    page.UpdatePage();
    RECT client{};
    GetClientRect(holder.Handle(), &client);
    // Grow takes a difference: if the client area is 90 wide and the page was designed for 400,
    // the holder grows by 310.
    holder.Grow(page.DesignSize().cx - client.right, page.DesignSize().cy - client.bottom);
    ShowWindow(page.Handle(), SW_SHOW);
    Show(holder.Handle(), file);
    // Going through Exception turns the wide caption into the narrow text that printf needs.
    std::printf("%s\n", Exception(page.Caption()).what());
}

// A model as the device tables dialogs show it, without a device behind it.
void FillTables(TPrinterTables& tables)
{
    // Builds one field with its value. Text fields get a size of 64 and all others 4, under the
    // same limits of 0 and 99999999.
    const auto field = [](int table, int row, int number, const wchar_t* name, int type, const wchar_t* value) {
        TField made;
        made.Data = {table, row, number, name, type == StringFieldType ? 64 : 4, type, 0, 99999999};
        made.Value = value;
        return made;
    };
    TPrinterTable mode;
    mode.Data = {L"Тип и режим кассы", 1, 1, 3};
    mode.Fields = {field(1, 1, 1, L"Номер в зале", IntegerFieldType, L"1"),
                   field(1, 1, 2, L"Автоматическое обнуление наличности", IntegerFieldType, L"0"),
                   field(1, 1, 3, L"Заголовок чека", StringFieldType, L"ДОБРО ПОЖАЛОВАТЬ")};
    TPrinterTable operators;
    operators.Data = {L"Пароли кассиров и администраторов", 2, 30, 2};
    // Fields are added column by column: the passwords of all 30 rows first, then the names. Each
    // password is the number of its row.
    for (int row = 1; row <= 30; ++row)
    {
        const std::wstring number = std::to_wstring(row);
        operators.Fields.push_back(field(2, row, 1, L"Пароль", IntegerFieldType, number.c_str()));
    }
    for (int row = 1; row <= 30; ++row)
    {
        const std::wstring name = L"КАССИР " + std::to_wstring(row);
        operators.Fields.push_back(field(2, row, 2, L"Должность и фамилия", StringFieldType, name.c_str()));
    }
    TPrinterTable payments;
    // Has 16 rows by its description but no fields, so it serves only as a line in the list of
    // tables.
    payments.Data = {L"Наименования типов оплаты", 5, 16, 1};
    // The order matters: RenderTableDialogs picks its tables by index.
    tables.Items = {mode, operators, payments};
}

void RenderTableDialogs(const DriverClient& driver, const std::wstring& folder)
{
    DriverTableWriter writer(driver);
    ui::TTableManager manager(writer);
    // The tables must be in the manager before the dialogs are made, as these take their data from
    // it.
    FillTables(manager.Tables());
    ui::TfmTables tables(manager);
    tables.UpdatePage();
    Show(tables.Handle(), JoinPath(folder, L"tables.bmp"));
    // Index 1 is the operators table, whose 30 rows of two fields suit a grid.
    ui::TfmTable grid(manager, manager.Tables().Items[1]);
    grid.UpdatePage();
    Show(grid.Handle(), JoinPath(folder, L"table-grid.bmp"));
    // Index 0 has a single row, shown as a list of its fields.
    ui::TfmVTable fields(manager, manager.Tables().Items[0]);
    fields.UpdatePage();
    Show(fields.Handle(), JoinPath(folder, L"table-fields.bmp"));
    ui::TfmImportExport importExport(manager);
    importExport.UpdatePage();
    Show(importExport.Handle(), JoinPath(folder, L"tables-import-export.bmp"));
    TTableReport report;
    // Made by hand to fit FillTables: row 7 of table 2 has the password 7, and 100000000 is one
    // above the upper limit given to the fields there. The next entry names the field of table 1
    // that holds 0.
    report.Items.push_back({2, 7, 1, L"7", L"100000000", L"Некорректные параметры в команде (51)"});
    report.Items.push_back({1, 1, 2, L"0", L"5", L"Поле не редактируется (122)"});
    ui::TfmWriteTableError error(report);
    Show(error.Handle(), JoinPath(folder, L"tables-write-errors.bmp"));
    ui::TfmWriteTableReport reportDialog(report);
    reportDialog.UpdatePage();
    Show(reportDialog.Handle(), JoinPath(folder, L"tables-write-report.bmp"));
    std::puts("device tables");
}

void RenderServiceDialog(const DriverClient& driver, const std::wstring& folder)
{
    // The page at index 1 must be the picture page. The cast to a reference throws for any other
    // type, and the whole run then ends with an error.
    ui::TfmService dialog(driver);
    // The picture page with a picture loaded, drawn into the sandbox.
    dynamic_cast<ui::TfmPicture&>(dialog.Pages().GetItem(1)).Open(DrawLogo(test::ScratchFolder()));
    // Pages count from 0 and files from 1, so index 0 goes to service-01.bmp.
    for (int index = 0; index < dialog.Pages().GetCount(); ++index)
    {
        dialog.ShowPage(index);
        wchar_t name[24]{};
        std::swprintf(name, 24, L"service-%02d.bmp", index + 1);
        Show(dialog.Handle(), JoinPath(folder, name));
    }
    std::puts("service");
}

int Render(const std::wstring& folder)
{
    // The sandbox and the COM apartment come first so that they are destroyed last, after the
    // driver and the dialogs that use it. The driver is registered before one is created.
    const test::Sandbox sandbox;
    const ComApartment apartment;
    test::RegisterDriver();
    const DriverClient driver = Tovex_create();
    const int count = static_cast<int>(ui::AdditionalPages().size());
    for (int index = 0; index < count; ++index)
    {
        // Set before the dialog is made, which then comes up on that page. A new dialog is built
        // for each page.
        driver.Set_ParamsPageIndex(index);
        ui::TfmParams dialog(driver);
        dialog.UpdatePage();
        ShowWindow(dialog.Handle(), SW_SHOW);
        SetForegroundWindow(dialog.Handle());
        Pump(400);
        wchar_t name[16]{};
        std::swprintf(name, 16, L"%02d.bmp", index + 1);
        Capture(dialog.Handle(), JoinPath(folder, name));
        std::printf("%02d %s\n", index + 1, Exception(dialog.Pages().GetItem(index).Caption()).what());
    }
    using Maker = std::unique_ptr<ui::TParamPage> (*)();
    // The type written out for the first pair fixes the element type of the list, so the others
    // can be plain braces. Each page is made only when its turn comes.
    for (const auto& [make, name] :
         {std::pair<Maker, const wchar_t*>{ui::MakeSerialParamsPage, L"connection-local.bmp"},
          {ui::MakeTCPParamsPage, L"connection-tcp-server.bmp"},
          {ui::MakeDCOMParamsPage, L"connection-dcom.bmp"},
          {ui::MakeTCPSocketParamsPage, L"connection-tcp-socket.bmp"},
          {ui::MakePPPParamsPage, L"connection-ppp.bmp"}})
        RenderConnectionPage(driver, make(), JoinPath(folder, name));
    // The firmware update page once more for each of the other sources, whose pages it shows below the choice.
    for (int source = 1; source <= 3; ++source)
    {
        // The dialog is not told the source, so it must be saved before the dialog is made for the
        // page to find it.
        TFirmwareUpdateParams params;
        params.FWUpdateSource = source;
        params.Save();
        // Holds this one page only, which is why its index is 0.
        ui::TfmParams dialog(driver, {ui::MakeFirmwareUpdatePage});
        dialog.UpdatePage();
        dialog.ShowPage(0);
        wchar_t name[32]{};
        std::swprintf(name, 32, L"firmware-source-%d.bmp", source);
        Show(dialog.Handle(), JoinPath(folder, name));
        std::printf("firmware source %d\n", source);
    }
    ui::TfmAddPPPDeviceDlg addDevice;
    Show(addDevice.Handle(), JoinPath(folder, L"add-ppp-device.bmp"));
    std::puts("add PPP device");
    ui::TfmExchangeParams exchange(driver);
    exchange.UpdatePage();
    Show(exchange.Handle(), JoinPath(folder, L"exchange-params.bmp"));
    std::puts("exchange parameters");
    for (const wchar_t* name : {L"Касса 1", L"Касса 2"})
    {
        // AddLD takes no name, so it has to be set on the driver before each call. Both devices
        // must exist before the dialog below lists them.
        driver.Set_LDName(name);
        driver.AddLD();
    }
    ui::TfmLogicDevice devices(driver);
    devices.UpdatePage();
    Show(devices.Handle(), JoinPath(folder, L"logical-devices.bmp"));
    std::puts("logical devices");
    {
        ui::Dialog frame(ui::TfmPropertyPage::Title(), 100, 100);
        // The page needs a window to sit in. It is created first because its size decides how far
        // the frame grows, and it is activated in the frame only after that.
        ui::TfmPropertyPage page(driver);
        page.Create();
        const SIZE size = page.Size();
        RECT client{};
        GetClientRect(frame.Handle(), &client);
        frame.Grow(size.cx - client.right, size.cy - client.bottom);
        page.Activate(frame.Handle(), {0, 0, size.cx, size.cy});
        page.UpdatePropertyPage();
        ShowWindow(page.Handle(), SW_SHOW);
        Show(frame.Handle(), JoinPath(folder, L"property-page.bmp"));
        std::puts("property page");
    }
    {
        // A fixed list in place of the machine's own ports, so the picture is the same everywhere.
        const auto ports = [] {
            TSerialPorts listed;
            listed.push_back({L"COM1", L"Последовательный порт (COM1)", L"ACPI\\PNP0501", 1});
            listed.push_back({L"COM3", L"USB-устройство (COM3)", L"ACPI\\PNP0501", 3});
            return listed;
        };
        ui::TfmDeviceSearch search(driver, 0, ports);
        Show(search.Handle(), JoinPath(folder, L"device-search.bmp"));
        std::puts("device search");
    }
    {
        ui::TfmDeviceSearchTCP search(driver, 0);
        Show(search.Handle(), JoinPath(folder, L"device-search-tcp.bmp"));
        std::puts("network device search");
    }
    {
        ui::TfmSearchSettings settings(driver);
        Show(settings.Handle(), JoinPath(folder, L"search-settings.bmp"));
        std::puts("search settings");
    }
    ui::TfmAbout about;
    // A fixed version keeps the picture the same from build to build.
    about.ShowVersion(L"1.0.0.0");
    Show(about.Handle(), JoinPath(folder, L"about.bmp"));
    std::puts("about");
    RenderTableDialogs(driver, folder);
    RenderServiceDialog(driver, folder);
    return 0;
}

} // namespace
} // namespace tovex

// Returns 0 when all pictures are written, 1 after an exception, whose text goes to stderr, and 2
// for a wrong number of arguments.
int wmain(int argc, wchar_t** argv)
{
    if (argc != 2 && argc != 3)
    {
        std::fputs("usage: screenshots FOLDER [LOCALE]\n", stderr);
        return 2;
    }
    try
    {
        // Must come before Render, so that the language is set before the first dialog is built.
        if (argc == 3)
            tovex::SetCustomTranslationLanguage(L"EN", argv[2]);
        return tovex::Render(argv[1]);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
