#include "automation/dialogs.h"

#include "automation/main_object.h"
#include "engine/fiscal_printer.h"
#include "engine/operations/connection.h"
#include "typelib/driver_table_writer.h"
#include "ui/pages/params_dialog.h"
#include "ui/propertypage/about_box.h"
#include "ui/tables/tables_dialog.h"

#include <exception>

namespace tovex
{

int ShowAdditionalParams(TTovex& object)
{
    TFiscalPrinter& printer = object.GetDriver();
    // The pages reach the engine only through the object's own interface, as a host would.
    const DriverClient driver(static_cast<ITovex51&>(object));
    ui::TfmParams dialog(driver);
    dialog.UpdatePage();
    dialog.ShowModal(reinterpret_cast<HWND>(printer.ParentWnd));
    return 0;
}

int AboutBox(TTovex& object)
{
    TFiscalPrinter& printer = object.GetDriver();
    // Asked as the box is made; a transport that has not reached its server answers with a text of its own.
    Get_ServerVersion(printer);
    ui::ShowAboutBox(GetActiveWindow(), L"", {});
    return printer.ClearResult();
}

int ShowTablesDlg(TTovex& object)
{
    TFiscalPrinter& printer = object.GetDriver();
    DriverClient driver(static_cast<ITovex51&>(object));
    driver.Disconnect();
    std::exception_ptr failure;
    try
    {
        DriverTableWriter writer(driver);
        ui::TTableManager manager(writer);
        manager.ParentWnd = reinterpret_cast<HWND>(printer.ParentWnd);
        if (manager.ReadTableDefs())
            ui::ShowTablesDialog(manager);
    }
    catch (...)
    {
        failure = std::current_exception();
    }
    // Reading the tables connected again, and a serial port would stay held from every other program.
    driver.Disconnect();
    if (failure)
        std::rethrow_exception(failure);
    return printer.ClearResult();
}

} // namespace tovex
