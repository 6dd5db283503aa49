/*
 * Detects a stalled exchange with the OFD by comparing the first unsent document with the one seen
 * at the previous check, and renews the public connection's sharing when it has not moved. The
 * number is remembered between calls, so the first check can never cause a reset. How long a
 * document may wait depends on how often the caller checks.
 */
#include "engine/operations/connection_sharing.h"

#include "engine/fiscal_printer.h"
#include "engine/operations/fn_status.h"

#include <optional>

namespace tovex
{
namespace
{

// The first document that the OFD had not taken at the last check; none before the first check.
struct LastUnsentDocument
{
    // Empty differs from 0, which is a number that has been read but never makes a reset due.
    std::optional<int> Number;
};

} // namespace

int ICSReset(TFiscalPrinter& printer, IConnectionSharing& sharing)
{
    if (!printer.ICSEnabled)
        return 0;
    printer.Logger().Debug(L"ICSReset.begin");
    bool resetDue = false;
    int result = 0;
    {
        const TFiscalPrinter::Lock lock(printer);
        printer.ClearResult();
        result = FNGetInfoExchangeStatus(printer);
        // Leaves before the remembered number is touched, so the next successful check compares
        // with the older one.
        if (result != 0)
            return result;
        std::optional<int>& last = printer.Owned<LastUnsentDocument>().Number;
        const int current = printer.DocumentNumber;
        printer.Logger().Debug(L"ICS LastDocNumber: %d", current);
        printer.Logger().Debug(L"ICS Prev LastDocNumber: %d", last.value_or(-1));
        // The same document waits since the last check: the OFD has taken nothing meanwhile.
        resetDue = last && *last == current && current != 0;
        // For the readings 0, 0, 15, 15, 18 only the fourth makes a reset due.
        last = current;
    }
    if (resetDue)
        DoICSReset(sharing);
    return result;
}

int ICSReset(TFiscalPrinter& printer)
{
    // Tested here too, so that no system sharing object is created while the option is off.
    if (!printer.ICSEnabled)
        return 0;
    return printer.Run([](TFiscalPrinter& engine) {
        const auto sharing = CreateSystemConnectionSharing();
        return ICSReset(engine, *sharing);
    });
}

void DoICSReset(IConnectionSharing& sharing)
{
    constexpr TLogger Logger(L"TFiscalPrinter");
    Logger.Debug(L"DoICSReset");
    const std::vector<SharedConnection> connections = sharing.Connections();
    std::optional<std::size_t> publicOne;
    std::optional<std::size_t> privateOne;
    for (std::size_t i = 0; i < connections.size(); ++i)
    {
        const SharedConnection& connection = connections[i];
        if (!connection.SharingEnabled)
            continue;
        // A reference to the slot itself, so the index lands in the right one. The first shared
        // connection of each kind is kept.
        std::optional<std::size_t>& found = connection.Public ? publicOne : privateOne;
        if (found)
            continue;
        found = i;
        Logger.Debug(L"ICS %s, %s%s", connection.Name, connection.DeviceName,
                     connection.Public ? L", Puclic shared" : L", Private shared");
    }
    if (!publicOne || !privateOne)
        return;
    Logger.Debug(L"ICS ResetPublic");
    sharing.DisableSharing(*publicOne);
    sharing.EnableSharing(*publicOne, true);
}

} // namespace tovex
