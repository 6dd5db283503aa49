#include "automation/main_object.h"

#include "engine/fiscal_printer.h"
#include "engine/operations/parameters.h"
#include "integrations/devices/scanner_link.h"
#include "integrations/monitoring/cash_control.h"
#include "plugins/journal/journal_folder.h"
#include "plugins/journal/receipt_database.h"
#include "typelib/identifiers.h"

namespace tovex
{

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
                             .Journal = {.OpenDatabase = [] { return std::make_unique<TRecDB>(); },
                                         .DatabaseFolder = ReadJournalDatabaseFolder},
                             .Scanner = std::make_shared<TMerkanScannerLink>()});
        FDriver->Run(tovex::LoadParams);
    }
    return *FDriver;
}

} // namespace tovex
