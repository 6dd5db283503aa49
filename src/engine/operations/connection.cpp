/*
 * Starts and ends the session with a device, searches for one, and passes port locks and receipt
 * notices to the driver. Connecting drops what is left of the last session, then reads the
 * device's metrics and status, and only when both succeed is the printer marked as connected and
 * the plugins told. Waiting repeats this from a clean start, while the search asks for the metrics
 * alone. Direct driver calls go through one helper, which holds the engine's lock for a single
 * call.
 */
#include "engine/operations/connection.h"

#include "devicelink/device_ports.h"
#include "devicelink/printer_driver.h"
#include "engine/hooks.h"
#include "engine/models/printer_model.h"
#include "engine/operations/parameters.h"
#include "engine/operations/status.h"
#include "foundation/device_family.h"
#include "platform/clock.h"
#include "platform/scope.h"

namespace tovex
{
namespace
{

constexpr int PortLockRetryPause = 20;
// Ten rates are tried on each port, so a silent one has to be given up quickly.
constexpr int SearchByteTimeout = 200;
// Baud-rate indexes, the likeliest first.
constexpr int SearchedBaudRates[] = {6, 1, 3, 2, 4, 5, 7, 8, 9, 0};

// The lock covers both getting the driver and calling it, and ends with the return. The arguments
// are copied before the lock is taken, and the result comes back by value.
template <class Method, class... Args>
auto CallDriver(TFiscalPrinter& printer, Method method, Args... args)
{
    const TFiscalPrinter::Lock lock(printer);
    return (printer.GetDriver().*method)(args...);
}

int DoConnect(TFiscalPrinter& printer)
{
    // The status is asked for only once the metrics have been read, and the first failure decides
    // the result.
    int result = GetDeviceMetrics(printer);
    if (result == DriverCode::Success)
        result = GetECRStatus(printer);
    // A negative result closes the port. A positive one also fails the connection but leaves the
    // port open.
    if (result < 0)
        printer.ClosePort();
    printer.ChangeConnected(result == DriverCode::Success);
    if (!printer.IsConnected())
        return result;
    printer.Logger().Debug(L"Connected");
    if (printer.PluginsEnabled)
        printer.GetPlugins().Connect();
    return result;
}

// One request with the present port and rate. Its result outlasts the disconnection.
bool DeviceAnswers(TFiscalPrinter& printer)
{
    // Lasts only until this function returns, so the short time-out is gone again when FindDevice
    // saves the settings.
    const ScopedValue timeout(printer.ConnectionParams.Timeout, SearchByteTimeout);
    const int result = GetDeviceMetrics(printer);
    // Disconnect clears the stored result, so the text is taken out before it and put back after
    // it. Otherwise FindDevice would report success after a search that found nothing.
    std::wstring description = printer.ResultCodeDescription;
    Disconnect(printer);
    return printer.SetResult(result, std::move(description)) == DriverCode::Success;
}

} // namespace

int Connect(TFiscalPrinter& printer)
{
    if (printer.IsConnected())
        return printer.ClearResult();
    Disconnect(printer);
    return DoConnect(printer);
}

int Connect2(TFiscalPrinter& printer)
{
    printer.OpenPort();
    return printer.ClearResult();
}

int WaitConnection(TFiscalPrinter& printer)
{
    const Deadline deadline(printer.ConnectionTimeout);
    for (;;)
    {
        // Without this, Connect would answer at once for a printer still marked as connected. A
        // live connection is therefore dropped and made anew.
        Disconnect(printer);
        const int result = printer.Run(Connect);
        // Only NoConnection is worth another round; success or a different error ends the wait.
        // The deadline is looked at after the attempt, so one is made even with no waiting time.
        if (result != DriverCode::NoConnection || deadline.Expired())
            return result;
    }
}

int Disconnect(TFiscalPrinter& printer)
{
    printer.Logger().Debug(L"Disconnect");
    // The second line of models needs a moment before it accepts the next connection.
    const bool needsPause =
        printer.DeviceMetricsRead && printer.ExDeviceMetricsRead && IsModelType2(printer.CurrentModel().ModelID);
    printer.ChangeConnected(false);
    printer.CloseLink();
    // Has to follow the working out of needsPause, which relies on the metrics read from this
    // device.
    printer.ForgetDevice();
    if (needsPause)
        SleepFor(printer.DelayOnDisconnect);
    return printer.ClearResult();
}

int CheckConnection(TFiscalPrinter& printer)
{
    if (!printer.CheckFMConnection && !printer.CheckEJConnection)
        return GetDeviceMetrics(printer);
    // When both checks are on, the second request goes out only if this one succeeds.
    const int result = printer.CheckFMConnection ? GetShortECRStatus(printer) : DriverCode::Success;
    if (result != DriverCode::Success || !printer.CheckEJConnection)
        return result;
    const ScopedValue onlyAsking(printer.CheckEJConnStatus, true);
    return printer.Send(Cmd::GetEKLZCode1Report);
}

bool Get_Connected(TFiscalPrinter& printer)
{
    return CallDriver(printer, &IPrinterDriver::GetPortOpened);
}

void Set_Connected(TFiscalPrinter& printer, bool value)
{
    printer.Run(value ? Connect : Disconnect);
}

int FindDevice(TFiscalPrinter& printer)
{
    TConnectionParams& params = printer.ConnectionParams;
    // Put back only when the search fails; after a hit the port and rate that answered stay in
    // ConnectionParams.
    const int ownPort = params.ComNumber;
    const int ownRate = params.BaudRate;
    printer.ClosePort();
    Disconnect(printer);
    for (const DevicePort& port : TDevicePorts::GetPorts())
    {
        params.ComNumber = port.Number;
        for (const int rate : SearchedBaudRates)
        {
            params.BaudRate = rate;
            if (DeviceAnswers(printer))
                return SaveParams(printer);
        }
    }
    params.ComNumber = ownPort;
    params.BaudRate = ownRate;
    // The result of the last attempt, or of the Disconnect above when there was no port to try.
    return printer.ResultCode;
}

std::wstring GetPortNames(TFiscalPrinter& printer)
{
    std::wstring names;
    printer.Run([&](TFiscalPrinter&) {
        names = CallDriver(printer, &IPrinterDriver::GetPortNames);
        return printer.ClearResult();
    });
    return names;
}

int ServerConnect(TFiscalPrinter& printer)
{
    // After a change of computer name the present driver connection is ended first, so that
    // Connect starts anew.
    if (printer.ComputerNameChanged)
        CallDriver(printer, &IPrinterDriver::Disconnect);
    printer.Logger().Debug(L"DriverConnect");
    CallDriver(printer, &IPrinterDriver::Connect);
    return printer.ClearResult();
}

int ServerDisconnect(TFiscalPrinter& printer)
{
    printer.CloseLink();
    return printer.ClearResult();
}

bool Get_ServerConnected(TFiscalPrinter& printer)
{
    return printer.HasDriver();
}

std::wstring Get_ServerVersion(TFiscalPrinter& printer)
{
    printer.Logger().Debug(L"GetServerVersion");
    return CallDriver(printer, &IPrinterDriver::ServerVersion);
}

int LockPort(TFiscalPrinter& printer)
{
    printer.Logger().Debug(L"LockPort");
    CallDriver(printer, &IPrinterDriver::LockPort);
    return printer.ClearResult();
}

int LockPortTimeout(TFiscalPrinter& printer)
{
    // One more attempt follows the pause in which the waiting time runs out, so that even no waiting time tries twice.
    const std::int64_t start = TickCount();
    bool passed = false;
    // Any result but PortLocked ends the loop at once. If the pauses took exactly their 20 each, a
    // LockTimeout of 50 would give attempts at 0, 20, 40 and 60, the last because 60 exceeds 50.
    while (printer.Run(LockPort) == DriverCode::PortLocked && !passed)
    {
        SleepFor(PortLockRetryPause);
        passed = TickCount() - start > printer.LockTimeout;
    }
    return printer.ResultCode;
}

int UnlockPort(TFiscalPrinter& printer)
{
    printer.Logger().Debug(L"UnlockPort");
    CallDriver(printer, &IPrinterDriver::UnlockPort);
    return printer.ClearResult();
}

int AdminUnlockPort(TFiscalPrinter& printer)
{
    CallDriver(printer, &IPrinterDriver::AdminUnlockPort, printer.ConnectionParams.ComNumber);
    return printer.ClearResult();
}

int AdminUnlockPorts(TFiscalPrinter& printer)
{
    CallDriver(printer, &IPrinterDriver::AdminUnlockPorts);
    return printer.ClearResult();
}

bool Get_PortLocked(TFiscalPrinter& printer)
{
    return CallDriver(printer, &IPrinterDriver::GetPortLocked);
}

void DrvOpenCheck(TFiscalPrinter& printer)
{
    printer.Logger().Debug(L"DrvOpenCheck");
    // ResultCode must still be that of the receipt command, so nothing that replaces it may run in
    // between.
    if (printer.ResultCode == DriverCode::Success)
        CallDriver(printer, &IPrinterDriver::OpenCheck, printer.ConnectionParams.ComNumber, printer.Password);
}

void DrvCloseCheck(TFiscalPrinter& printer)
{
    printer.Logger().Debug(L"DrvCloseCheck");
    if (printer.ResultCode == DriverCode::Success)
        CallDriver(printer, &IPrinterDriver::CloseCheck, printer.ConnectionParams.ComNumber);
}

} // namespace tovex
