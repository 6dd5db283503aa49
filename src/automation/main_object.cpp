#include "automation/main_object.h"

#include "engine/fiscal_printer.h"
#include "engine/operations/parameters.h"
#include "integrations/devices/scanner_link.h"
#include "integrations/monitoring/cash_control.h"
#include "plugins/firmware/firmware_plugin.h"
#include "plugins/journal/journal_folder.h"
#include "plugins/journal/journal_plugin.h"
#include "plugins/journal/receipt_database.h"
#include "plugins/ofdslip/slip_plugin.h"
#include "plugins/pinpad/pinpad_plugin.h"
#include "typelib/identifiers.h"
#include "ui/propertypage/property_page.h"

namespace tovex
{
namespace
{

// In the order in which they see each command.
void AddPlugins(TFiscalPrinter& printer, TDriverPlugins& plugins)
{
    plugins.Add(std::make_unique<TFirmwareUpdatePlugin>(printer));
    plugins.Add(std::make_unique<TDBReceiptFilePlugin>(printer));
    plugins.Add(std::make_unique<TPinpadPevraPlugin>(printer));
    plugins.Add(std::make_unique<TOFDVeskoSlipPlugin>(printer));
}

} // namespace

std::vector<CLSID> TTovex::DefinePropertyPages() const
{
    return {ui::CLSID_TovexPropertyPage};
}

TTovex::TTovex() : Dual(AutomationClass::Of(CLSID_Tovex), L"TTovex")
{
    try
    {
        GetDriver();
    }
    catch (const std::exception& error)
    {
        GetLogger().Error(L"TTovex.Initialize: ", error);
    }
}

TTovex::~TTovex() = default;

TFiscalPrinter& TTovex::GetDriver()
{
    if (!FDriver)
    {
        FDriver = std::make_unique<TFiscalPrinter>(
            EngineExtensions{.GetFeed = MonitoringFeed,
                             .AddPlugins = AddPlugins,
                             .Journal = {.OpenDatabase = [] { return std::make_unique<TRecDB>(); },
                                         .DatabaseFolder = ReadJournalDatabaseFolder},
                             .Scanner = std::make_shared<TMerkanScannerLink>()});
        FDriver->Run(tovex::LoadParams);
    }
    return *FDriver;
}

} // namespace tovex
