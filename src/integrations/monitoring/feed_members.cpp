/*
 * Gives hosts the settings and commands of the feed as plain functions on the printer. Those that
 * need the feed get it through Feed, which makes it when the printer has none, so even a getter
 * can create it. Most settings go through Common to the common parameter set, while the switch and
 * the transport are reached on the feed itself. No copy is kept here: a getter reads what the feed
 * holds at that moment.
 */
#include "integrations/monitoring/feed_members.h"

#include "integrations/monitoring/cash_control.h"

namespace tovex
{
namespace
{

// Made through the engine, so that the engine's parameter load and save reach it before it has seen a command.
TCashControl& Feed(TFiscalPrinter& printer)
{
    // The cast is to a reference, so a feed of another class raises std::bad_cast instead of
    // giving a null pointer.
    if (ICashControl* feed = printer.GetCashControl())
        return dynamic_cast<TCashControl&>(*feed);
    return printer.Owned<TCashControl>();
}

TCashParamRec& Common(TFiscalPrinter& printer)
{
    return Feed(printer).Common();
}

} // namespace

std::wstring Get_CashControlHost(TFiscalPrinter& printer)
{
    return Common(printer).Host;
}

void Set_CashControlHost(TFiscalPrinter& printer, std::wstring_view value)
{
    Common(printer).Host = value;
}

std::wstring Get_CashControlPort(TFiscalPrinter& printer)
{
    return Common(printer).Port;
}

void Set_CashControlPort(TFiscalPrinter& printer, std::wstring_view value)
{
    Common(printer).Port = value;
}

bool Get_CashControlEnabled(TFiscalPrinter& printer)
{
    // The switch belongs to the settings as a whole, not to one parameter set, so it bypasses
    // Common.
    return Feed(printer).Params().Enabled;
}

void Set_CashControlEnabled(TFiscalPrinter& printer, bool value)
{
    Feed(printer).Params().Enabled = value;
}

bool Get_CashControlUseTCP(TFiscalPrinter& printer)
{
    return Feed(printer).GetUseTCP();
}

void Set_CashControlUseTCP(TFiscalPrinter& printer, bool value)
{
    Feed(printer).SetUseTCP(value);
}

int Get_ccHeaderLineCount(TFiscalPrinter& printer)
{
    return Common(printer).HeaderLineCount;
}

void Set_ccHeaderLineCount(TFiscalPrinter& printer, int value)
{
    Common(printer).HeaderLineCount = value;
}

bool Get_ccUseTextAsWareName(TFiscalPrinter& printer)
{
    return Common(printer).UseTextAsWareName;
}

void Set_ccUseTextAsWareName(TFiscalPrinter& printer, bool value)
{
    Common(printer).UseTextAsWareName = value;
}

int Get_ccWareNameLineNumber(TFiscalPrinter& printer)
{
    return Common(printer).WareNameLineNumber;
}

void Set_ccWareNameLineNumber(TFiscalPrinter& printer, int value)
{
    Common(printer).WareNameLineNumber = value;
}

int Get_ccProtocol(TFiscalPrinter& printer)
{
    return static_cast<int>(Common(printer).CashProtocol);
}

void Set_ccProtocol(TFiscalPrinter& printer, int value)
{
    // The number is stored as unsigned without a range check: -1 becomes 4294967295, and the
    // getter's cast turns it back into -1.
    Common(printer).CashProtocol = static_cast<std::uint32_t>(value);
}

std::wstring Get_PosControlReceiptSeparator(TFiscalPrinter& printer)
{
    return Common(printer).PosControlReceiptSeparator;
}

void Set_PosControlReceiptSeparator(TFiscalPrinter& printer, std::wstring_view value)
{
    Common(printer).PosControlReceiptSeparator = value;
}

std::wstring Get_CashControlProtocols(TFiscalPrinter&)
{
    // The names belong to the class, so this neither uses the printer nor creates a feed.
    return TCashControl::GetProtocolNames();
}

int CashControlOpen(TFiscalPrinter& printer)
{
    Feed(printer).Open();
    // The returned code comes from ClearResult, after Open has returned.
    return printer.ClearResult();
}

int CashControlClose(TFiscalPrinter& printer)
{
    Feed(printer).Close();
    return printer.ClearResult();
}

} // namespace tovex
