#include "engine/operations/piot.h"

namespace tovex
{
namespace
{

int NotOffered(TFiscalPrinter& printer, std::wstring_view name)
{
    printer.Logger().Debug(name);
    return printer.NotSupported();
}

} // namespace

int EncryptData(TFiscalPrinter& printer)
{
    return printer.NotSupported();
}

int DecryptData(TFiscalPrinter& printer)
{
    return printer.NotSupported();
}

int GetTSPIOTEventsCount(TFiscalPrinter& printer)
{
    return NotOffered(printer, L"GetTSPIOTEventsCount");
}

int GetTSPIOTEventsList(TFiscalPrinter& printer)
{
    return NotOffered(printer, L"GetTSPIOTEventsList");
}

int PiotSetChallenge(TFiscalPrinter& printer)
{
    return NotOffered(printer, L"PiotSetChallenge");
}

int PiotCheckChallenge(TFiscalPrinter& printer)
{
    return NotOffered(printer, L"PiotCheckChallenge");
}

int PiotSetDKMsg(TFiscalPrinter& printer)
{
    return NotOffered(printer, L"PiotSetDKMsg");
}

int PiotGetDKMsg(TFiscalPrinter& printer)
{
    return NotOffered(printer, L"PiotGetDKMsg");
}

} // namespace tovex
