#include "engine/ofd_exchange.h"

#include "devicelink/command_sender.h"
#include "devicelink/printer_device.h"
#include "devicelink/printer_driver.h"
#include "engine/fiscal_printer.h"
#include "fiscaldata/ofd_client.h"
#include "platform/clock.h"
#include "platform/com.h"
#include "platform/scope.h"

#include <algorithm>
#include <climits>

namespace tovex
{
namespace
{

constexpr TLogger Logger = TFiscalPrinter::Logger();

// Milliseconds. Without any pause the thread would keep the lock from the host.
constexpr std::int64_t ShortestPause = 50;
constexpr std::int64_t LongestPause = INT_MAX;

// The engine as typed commands need it. They bypass hooks and decoders, and so leave the host's values alone.
class EngineLink final : public CommandHost
{
public:
    explicit EngineLink(TFiscalPrinter& printer) : FPrinter(printer) {}

    void SendCmd2(TCommandRec& record) override { FPrinter.SendCmd2(record); }
    int GetCmdTimeout(Cmd code) override { return FPrinter.GetCmdTimeout(code); }
    int GetCommandRetryCount() override { return FPrinter.CommandRetryCount; }
    void ChangeConnected(bool connected) override { FPrinter.ChangeConnected(connected); }

private:
    TFiscalPrinter& FPrinter;
};

// Gives the transfer the device, unless the exchange has been stopped while it waited for the lock.
template <class Transfer>
void WithDevice(TFiscalPrinter& printer, const std::stop_token& stop, Transfer transfer)
{
    Logger.Debug(L"OFDexchange Lock");
    const TFiscalPrinter::Lock lock(printer);
    const ScopeExit logUnlock([] { Logger.Debug(L"OFDexchange UnLock"); });
    if (stop.stop_requested() || !printer.OFDExchangeAllowed())
        return;

    // A DCOM proxy serves only the thread that made it.
    const auto dropProxy = [&, isProxy = printer.ConnectionType == ConnectionTypes::ServerDcom] {
        if (isProxy)
            printer.DropDriver();
    };
    dropProxy();
    const ScopeExit dropOwnProxy(dropProxy);

    EngineLink link(printer);
    TCommandSender sender(link);
    TPrinterDevice device(sender);
    device.SysAdminPassword = printer.SysAdminPassword;
    transfer(device);
}

void RelayOneMessage(TFiscalPrinter& printer, const std::stop_token& stop)
{
    TOFDClient server;
    Bytes message;
    WithDevice(printer, stop, [&](TPrinterDevice& device) {
        const OFDParams address = device.ReadOFDParams();
        server = {address.Server, address.Port, printer.OFDReadTimeout};
        if (device.ReadOFDData(message) != DriverCode::Success)
            message.clear();
    });
    if (message.empty() || stop.stop_requested())
        return;

    const Bytes answer = server.SendData(message, stop);
    if (answer.empty())
        Logger.Error(L"OFD Data length = 0");
    else
        WithDevice(printer, stop, [&](TPrinterDevice& device) { device.WriteOFDData(answer); });
}

void Exchange(TFiscalPrinter& printer, const std::stop_token& stop)
{
    Logger.Debug(L"OFDExchange.begin");
    try
    {
        RelayOneMessage(printer, stop);
    }
    catch (const std::exception& error)
    {
        Logger.Error(L"OFDExchange: %s", MessageOf(error));
    }
    Logger.Debug(L"OFDExchange.end");
}

} // namespace

void OFDExchange::Start()
{
    if (FRunning)
        return;
    Logger.Debug(L"OFDStartPoll");
    FRunning = true;
    try
    {
        FThread = TNotifyThread([this](const std::stop_token& stop) { Poll(stop); });
    }
    catch (const std::exception& error)
    {
        FRunning = false;
        Logger.Error(L"OFD Thread error: %s", MessageOf(error));
    }
}

void OFDExchange::RequestStop()
{
    if (FRunning)
        FThread.RequestStop();
}

void OFDExchange::Stop()
{
    if (FRunning)
        Logger.Debug(L"OFDStopPoll");
    FThread.Stop();
}

void OFDExchange::Poll(const std::stop_token& stop)
{
    const ScopeExit finish([this] { FRunning = false; });
    const ComApartment apartment;
    // The host writes these settings without the lock. They are single numbers, and either value serves.
    while (!stop.stop_requested() && FPrinter.OFDExchangeAllowed())
    {
        // The remote driver server relays for its devices itself.
        if (FPrinter.ConnectionType != ConnectionTypes::ServerTcp)
            Exchange(FPrinter, stop);
        SleepFor(std::clamp(FPrinter.OFDPollPeriod * std::int64_t{1000}, ShortestPause, LongestPause), stop);
    }
}

} // namespace tovex
