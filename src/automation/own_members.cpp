#include "automation/own_members.h"

#include "automation/main_object.h"
#include "engine/fiscal_printer.h"
#include "platform/scope.h"
#include "typelib/catalogue.h"

namespace tovex
{

bool MethodSupported(const TDriverState& driver)
{
    return FindMethod(driver.MethodName) != nullptr;
}

bool PropertySupported(const TDriverState& driver)
{
    return FindProperty(driver.PropertyName) != nullptr;
}

int ClearResult(TFiscalPrinter& printer)
{
    return printer.ClearResult();
}

int ShowProperties(TTovex& object)
{
    TFiscalPrinter& printer = object.GetDriver();
    const ScopedValue suspended(printer.OFDExchangeSuspended, true);
    printer.ReviewOFDExchange();
    object.StdShowProperties();
    return printer.ClearResult();
}

} // namespace tovex
