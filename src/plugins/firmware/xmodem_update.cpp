#include "plugins/firmware/xmodem_update.h"

#include "foundation/log_file.h"
#include "foundation/translation.h"
#include "plugins/firmware/xmodem.h"

namespace tovex
{
namespace
{

constexpr int LoaderBaudRate = 115200;
constexpr int BlockAnswerTimeout = 3000;
constexpr int LoaderStartTime = 30000;
constexpr int SettleAfterReboot = 10000;

} // namespace

void TFWUpdateXModem::WriteFirmware(const std::wstring& fileName)
{
    GlobalLogger().Debug(L"WriteFirmware " + fileName);
    TXModem sender;
    sender.PortNumber = FConnectionParams.ComNumber;
    sender.BaudRate = LoaderBaudRate;
    sender.Timeout = BlockAnswerTimeout;
    sender.OnCancel = [this] { return StopRequested(); };
    sender.OnPercent = [this](const TXModem& progress) {
        SetStatusMessage(GetRes(L"Обновление прошивки по XMODEM: ") + std::to_wstring(progress.Percent()) + L"%");
    };
    sender.SendFile(fileName);
}

void TFWUpdateXModem::Execute()
{
    if (FConnectionType != ConnectionLocal)
        throw Exception(GetRes(L"Для прошивки по XModem необходим тип подключения ") + L"\"" + GetRes(L"Локально") +
                        L"\"");
    // Nothing touches the device before the image is known to be there.
    CheckFirmwareImage(FFileName);
    const DriverClient driver = CreateDriver();
    ReadVersionBeforeUpdate(driver);
    std::wstring serial;
    if (!FError123)
    {
        Check(driver, driver.ReadLoaderVersion());
        if (driver.Get_BaudRate() != Baud115200)
            SetBaudrate(Baud115200, driver);
        Check(driver, driver.Connect());
        Check(driver, driver.ReadSerialNumber());
        serial = driver.Get_SerialNumber();
        CheckStopFlag();
        PrintWarning(driver);
        if (FSaveTables)
            SaveTables(driver, serial);
        CheckStopFlag();
    }

    driver.Disconnect();
    SetStatusMessage(GetRes(L"Обновление прошивки: Запись прошивки по XMODEM"));
    WriteFirmware(FFileName);

    SetStatusMessage(GetRes(L"Обновление прошивки: Перезагрузка"));
    Delay(LoaderStartTime);
    SetStatusMessage(GetRes(L"Обновление прошивки: Поиск устройства"));
    DiscoverDevice(serial, driver);
    if (driver.Get_BaudRate() != Baud115200)
        SetBaudrate(Baud115200, driver);
    CheckStopFlag();

    if (!FError123 && FSaveTables)
        RestoreTables(driver, serial);
    if (driver.Get_ConnectionType() == ConnectionLocal && FConnectionType == ConnectionLocal)
    {
        SetStatusMessage(GetRes(L"Обновление прошивки: Установка скорости обмена"));
        if (FConnectionParams.BaudRate != driver.Get_BaudRate())
            SetBaudrate(FConnectionParams.BaudRate, driver);
    }
    SetStatusMessage(GetRes(L"Обновление прошивки: Перезагрузка"));
    Check(driver, driver.RebootKKT());
    driver.Disconnect();
    Delay(SettleAfterReboot);
    ParamsToDrv(driver);
    CheckStopFlag();
    SetStatusMessage(GetRes(L"Обновление прошивки: Поиск устройства"));
    DiscoverDevice(serial, driver);
    DrvToParams(driver);

    PrintSuccess(driver);
    CheckAndChangeFFD(driver);
    SetStatus(Idle);
    SetStatusMessage(GetRes(L"Обновление прошло успешно"));
}

} // namespace tovex
