#include "engine/operations/logical_devices.h"

#include "engine/operations/connection.h"
#include "engine/operations/connection_settings.h"

namespace tovex
{
namespace
{

int RunOnList(TFiscalPrinter& printer, void (TLogicDevices::*operation)())
{
    (printer.Devices.*operation)();
    return printer.ClearResult();
}

void LogDevice(const TLogicDevice& device)
{
    constexpr TLogger Logger = TFiscalPrinter::Logger();
    Logger.Debug(L"Apply LD params");
    Logger.Debug(L"Set COM %d", device.LDComNumber);
    Logger.Debug(L"Set Baudrate %d", device.LDBaudRate);
    Logger.Debug(L"Set ConnectionType %d", device.LDConnectionType);
    Logger.Debug(L"Set ProtocolType %d", device.LDProtocolType);
    Logger.Debug(L"Set SysAdminPassword %s", SecretMask);
    Logger.Debug(L"Set IPAddress %s", device.LDIPAddress);
    Logger.Debug(L"Set ComputerName%s", device.LDComputerName);
    Logger.Debug(L"Set UseIPAddress%d", device.LDUseIPAddress);
    Logger.Debug(L"Set Timeout%d", device.LDTimeout);
}

void DeviceToParams(TFiscalPrinter& printer, const TLogicDevice& device)
{
    LogDevice(device);
    const TFiscalPrinter::Lock lock(printer);
    TConnectionParams& params = printer.ConnectionParams;
    params.Timeout = device.LDTimeout;
    params.BaudRate = device.LDBaudRate;
    params.ComNumber = device.LDComNumber;
    Set_ComputerName(printer, device.LDComputerName);
    params.TCPPort = device.LDTCPPort;
    params.IPAddress = device.LDIPAddress;
    params.UseIPAddress = device.LDUseIPAddress;
    printer.ConnectionType = device.LDConnectionType;
    printer.EscapeIP = device.LDEscapeIP;
    printer.EscapePort = device.LDEscapePort;
    printer.EscapeTimeout = device.LDEscapeTimeout;
    printer.SysAdminPassword = device.LDSysAdminPassword;
    Set_ProtocolType(printer, device.LDProtocolType);
}

} // namespace

int AddLD(TFiscalPrinter& printer)
{
    return RunOnList(printer, &TLogicDevices::AddLD);
}

int DeleteLD(TFiscalPrinter& printer)
{
    return RunOnList(printer, &TLogicDevices::DeleteLD);
}

int EnumLD(TFiscalPrinter& printer)
{
    return RunOnList(printer, &TLogicDevices::EnumLD);
}

int GetParamLD(TFiscalPrinter& printer)
{
    return RunOnList(printer, &TLogicDevices::GetParamLD);
}

int SetParamLD(TFiscalPrinter& printer)
{
    return RunOnList(printer, &TLogicDevices::SetParamLD);
}

int GetActiveLD(TFiscalPrinter& printer)
{
    return RunOnList(printer, &TLogicDevices::GetActiveLD);
}

int SetActiveLD(TFiscalPrinter& printer)
{
    TLogicDevices& devices = printer.Devices;
    printer.Logger().Debug(L"SetActive LD %d", devices.LDNumber);
    printer.Logger().Debug(L"Current LD %d", devices.ActiveLDNumber);
    const TLogicDevice* device = devices.ItemByNumber(devices.LDNumber);
    if (!device)
        return printer.InvalidParam(L"LDNumber");
    if (devices.LDNumber != devices.ActiveLDNumber)
        Disconnect(printer);
    devices.ActiveLDNumber = devices.LDNumber;
    DeviceToParams(printer, *device);
    return printer.ClearResult();
}

int GetCountLD(TFiscalPrinter& printer)
{
    return printer.ClearResult();
}

int Get_LDCount(TFiscalPrinter& printer)
{
    return printer.Devices.GetCount();
}

int GetFreeLDNumber(TFiscalPrinter& printer)
{
    return printer.Devices.GetFreeNumber();
}

} // namespace tovex
