#include "plugins/firmware/fw_updater.h"

#include "foundation/device_family.h"
#include "foundation/driver_error.h"
#include "foundation/folders.h"
#include "foundation/log_file.h"
#include "foundation/marking_servers.h"
#include "foundation/translation.h"
#include "integrations/search/device_search.h"
#include "platform/clock.h"
#include "platform/com.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/scope.h"
#include "platform/text.h"

namespace tovex
{
namespace
{

// Device results.
constexpr int PrinterBusy = 80; // "Идет печать предыдущей команды"
constexpr int ReceiptBufferFull = 75;
constexpr int HardwareError = 123; // the fiscal part does not work
constexpr int RomError = 56;

constexpr int DeviceInterfaceRs232 = 0;
constexpr int ConnectionTcpSocket = 6;
constexpr int FeedAttempts = 5;
constexpr int PrintRetryPause = 50;
constexpr int SearchTimeout = 3000;
constexpr int SpeedChangeTimeout = 10000;
constexpr int SettleAfterReboot = 5000;
constexpr int SearchPollPause = 20;
constexpr int DocumentPollPause = 500;

// Where a device that shares the PC's connection is reached.
constexpr std::wstring_view SharedConnectionAddress = L"192.168.137.111";
constexpr int SharedConnectionPort = 7778;

namespace ModelParam
{
inline constexpr int ModelId = 32;
inline constexpr int StorageTable = 72; // the real number of logical table 18
inline constexpr int OfdTable = 73;     // of logical table 19
} // namespace ModelParam

constexpr int LogicalStorageTable = 18;
constexpr int LogicalOfdTable = 19;
constexpr int ModelWithFfdInTable17 = 152;
constexpr int ModelWithFfdInTable10Field4 = 19;

namespace Ffd
{
inline constexpr int V105 = 2;
inline constexpr int V12 = 4;
} // namespace Ffd

// Work-mode bits of FFD 1.2.
constexpr int MarkingBit = 4;
constexpr int PawnshopBit = 5;
constexpr int InsuranceBit = 6;
constexpr int ReregistrationChanges = 0x200040; // of table 18, field 22
constexpr int ReasonChangeOfFfd = 4;

std::wstring FfdName(int version)
{
    return version == Ffd::V12 ? L"ФФД 1.2" : L"ФФД 1.05";
}

} // namespace

void CheckFirmwareImage(const std::wstring& fileName)
{
    if (ReadFileData(fileName).empty())
        throw Exception(GetRes(L"Файл прошивки пуст: ") + fileName);
}

TFWUpdater::~TFWUpdater()
{
    Stop();
}

void TFWUpdater::Start(const std::wstring& fileName, int connectionType, const TConnectionParams& params,
                       bool saveTables, bool saveCashCounter, const TFFDUpdateParams& ffd)
{
    if (GetStarted())
        return;
    // The last run's worker has ended, but may not have been waited for.
    FThread = TNotifyThread();
    FFileName = fileName;
    FSaveTables = saveTables;
    FSaveCashCounter = saveCashCounter;
    FFFDUpdateParams = ffd;
    FStopFlag = false;
    FConnectionType = connectionType;
    {
        const std::lock_guard lock(FStatusLock);
        FConnectionParams.Assign(params);
        FStatus = Running;
        FStatusMessage = GetRes(L"Идет обновление прошивки");
    }
    FError123 = false;
    FError = false;
    FThread = AsyncAwait([this](std::stop_token) { OnExecute(); }, [this] { OnTerminate(); });
}

void TFWUpdater::Stop()
{
    if (GetStarted())
        FStopFlag = true;
    FThread.WaitFor();
}

int TFWUpdater::GetStatus() const
{
    const std::lock_guard lock(FStatusLock);
    return FStatus;
}

std::wstring TFWUpdater::GetStatusMessage() const
{
    const std::lock_guard lock(FStatusLock);
    return FStatusMessage;
}

TConnectionParams TFWUpdater::GetConnectionParams() const
{
    const std::lock_guard lock(FStatusLock);
    return FConnectionParams;
}

void TFWUpdater::SetStatusMessage(std::wstring text)
{
    const std::lock_guard lock(FStatusLock);
    FStatusMessage = std::move(text);
}

void TFWUpdater::SetStatus(int status)
{
    const std::lock_guard lock(FStatusLock);
    FStatus = status;
}

void TFWUpdater::OnExecute()
{
    try
    {
        const ComApartment apartment;
        Execute();
    }
    catch (const std::exception& error)
    {
        FError = true;
        {
            const std::lock_guard lock(FStatusLock);
            FStatus = Failed;
            FStatusMessage = GetRes(L"Ошибка обновления: ") + MessageOf(error);
        }
        Logger().Error(MessageOf(error));
    }
}

void TFWUpdater::OnTerminate()
{
    SetStatus(FError ? Failed : Idle);
    if (FOnFinish)
        FOnFinish(*this);
}

void TFWUpdater::CheckStopFlag() const
{
    if (FStopFlag)
        throw Exception(L"Update aborted");
}

void TFWUpdater::Delay(int milliseconds) const
{
    const std::int64_t start = TickCount();
    for (;;)
    {
        CheckStopFlag();
        if (TickCount() - start > milliseconds)
            return;
        SleepFor(20);
    }
}

void TFWUpdater::Check(const DriverClient& driver, int resultCode) const
{
    if (resultCode != 0)
        throw Exception(Format(L"%d, %s", resultCode, driver.Get_ResultCodeDescription()));
}

DriverClient TFWUpdater::CreateDriver()
{
    DriverClient driver = Tovex_create();
    driver.Set_OFDExchangeSuspended(true);
    driver.Set_UpdateFirmwareSuspended(true);
    driver.Set_PluginsEnabled(false);
    driver.Set_Password(driver.Get_SysAdminPassword());
    ParamsToDrv(driver);
    return driver;
}

void TFWUpdater::ParamsToDrv(const DriverClient& driver) const
{
    driver.Set_ConnectionType(FConnectionType);
    driver.Set_ComNumber(FConnectionParams.ComNumber);
    driver.Set_BaudRate(FConnectionParams.BaudRate);
    driver.Set_Timeout(FConnectionParams.Timeout);
    driver.Set_ProtocolType(FConnectionParams.ProtocolType);
    driver.Set_ComputerName(FConnectionParams.ComputerName);
    driver.Set_IPAddress(FConnectionParams.IPAddress);
    driver.Set_UseIPAddress(FConnectionParams.UseIPAddress);
    driver.Set_TCPPort(FConnectionParams.TCPPort);
}

void TFWUpdater::DrvToParams(const DriverClient& driver)
{
    FConnectionType = driver.Get_ConnectionType();
    const std::lock_guard lock(FStatusLock);
    FConnectionParams.ComNumber = driver.Get_ComNumber();
    FConnectionParams.BaudRate = driver.Get_BaudRate();
    FConnectionParams.Timeout = driver.Get_Timeout();
    FConnectionParams.ProtocolType = driver.Get_ProtocolType();
    FConnectionParams.ComputerName = driver.Get_ComputerName();
    FConnectionParams.IPAddress = driver.Get_IPAddress();
    FConnectionParams.UseIPAddress = driver.Get_UseIPAddress();
    FConnectionParams.TCPPort = driver.Get_TCPPort();
}

int TFWUpdater::ReadTableInt(const DriverClient& driver, int table, int row, int field) const
{
    driver.Set_TableNumber(CorrectTableNumber(driver, table));
    driver.Set_RowNumber(row);
    driver.Set_FieldNumber(field);
    Check(driver, driver.ReadTable());
    return driver.Get_ValueOfFieldInteger();
}

std::wstring TFWUpdater::ReadTableStr(const DriverClient& driver, int table, int row, int field) const
{
    driver.Set_TableNumber(CorrectTableNumber(driver, table));
    driver.Set_RowNumber(row);
    driver.Set_FieldNumber(field);
    Check(driver, driver.ReadTable());
    return driver.Get_ValueOfFieldString();
}

void TFWUpdater::WriteTableInt(const DriverClient& driver, int table, int row, int field, int value) const
{
    driver.Set_TableNumber(CorrectTableNumber(driver, table));
    driver.Set_RowNumber(row);
    driver.Set_FieldNumber(field);
    Check(driver, driver.GetFieldStruct());
    if (driver.Get_FieldType())
        driver.Set_ValueOfFieldString(std::to_wstring(value));
    else
        driver.Set_ValueOfFieldInteger(value);
    Check(driver, driver.WriteTable());
}

void TFWUpdater::WriteTableStr(const DriverClient& driver, int table, int row, int field, std::wstring_view value) const
{
    driver.Set_TableNumber(CorrectTableNumber(driver, table));
    driver.Set_RowNumber(row);
    driver.Set_FieldNumber(field);
    driver.Set_ValueOfFieldString(value);
    Check(driver, driver.WriteTable());
}

int TFWUpdater::CorrectTableNumber(const DriverClient& driver, int table)
{
    if (table != LogicalStorageTable && table != LogicalOfdTable)
        return table;
    driver.Set_ModelParamNumber(table == LogicalStorageTable ? ModelParam::StorageTable : ModelParam::OfdTable);
    if (driver.ReadModelParamValue() != 0)
        return table;
    return driver.Get_ModelParamValue().AsInteger();
}

int TFWUpdater::GetModelID(const DriverClient& driver) const
{
    driver.Set_ModelParamNumber(ModelParam::ModelId);
    Check(driver, driver.ReadModelParamValue());
    return driver.Get_ModelParamValue().AsInteger();
}

int TFWUpdater::ReadFFDVersion(const DriverClient& driver) const
{
    const int model = GetModelID(driver);
    if (model == ModelWithFfdInTable17)
        return ReadTableInt(driver, 17, 1, 17);
    if (model == ModelWithFfdInTable10Field4)
        return ReadTableInt(driver, 10, 1, 4);
    if (IsModelType2(model))
        return ReadTableInt(driver, 10, 1, 29);
    return ReadTableInt(driver, 17, 1, 17);
}

void TFWUpdater::Feed(const DriverClient& driver, int lines)
{
    if (!driver.Get_FWUpdPrintStatus())
        return;
    driver.Set_UseReceiptRibbon(true);
    driver.Set_StringQuantity(lines);
    for (int attempt = 1; attempt <= FeedAttempts; ++attempt)
    {
        const int result = driver.FeedDocument();
        if (result != PrinterBusy && result != ReceiptBufferFull)
            return;
        SleepFor(PrintRetryPause);
    }
}

void TFWUpdater::PrintText(const DriverClient& driver, std::wstring_view text)
{
    if (!driver.Get_FWUpdPrintStatus())
        return;
    driver.Set_UseReceiptRibbon(true);
    driver.Set_StringForPrinting(text);
    driver.PrintStringWithWrap();
}

void TFWUpdater::PrintLines(const DriverClient& driver, std::initializer_list<std::wstring_view> lines)
{
    for (const std::wstring_view line : lines)
        PrintText(driver, line);
}

int TFWUpdater::ReadSerial(std::wstring& serial, const DriverClient& driver)
{
    serial.clear();
    // The update may have cleared the memory, which the device is then brought back from.
    const int result = ReadSerialNumberRepaired(driver);
    if (result == 0)
        serial = driver.Get_SerialNumber();
    return result;
}

void TFWUpdater::SetBaudrate(int baudRate, const DriverClient& driver) const
{
    Logger().Debug(L"Set baudrate %d", baudRate);
    if (driver.Connect() != 0)
        return;
    const int oldBaudRate = driver.Get_BaudRate();
    const int oldTimeout = driver.Get_Timeout();
    driver.Set_PortNumber(DeviceInterfaceRs232);
    driver.Set_Timeout(SpeedChangeTimeout);
    driver.Set_BaudRate(baudRate);
    if (driver.SetExchangeParam() != 0)
        driver.Set_BaudRate(oldBaudRate);
    driver.Disconnect();
    driver.Set_Timeout(oldTimeout);
}

void TFWUpdater::DiscoverDevice(std::wstring_view serialNumber, const DriverClient& driver) const
{
    const auto matches = [&] {
        std::wstring serial;
        return ReadSerial(serial, driver) == 0 && (serialNumber.empty() || serial == serialNumber);
    };
    Delay(SettleAfterReboot);
    Logger().Debug(L"DiscoverDevice %s", serialNumber);
    driver.Set_Timeout(SearchTimeout);

    Logger().Debug(L"Try to find at same params");
    if (matches())
        return;

    driver.Disconnect();
    Logger().Debug(L"DiscoverDevice. 1");
    Logger().Debug(L"Try to find at speed 4800");
    if (driver.Get_ConnectionType() == ConnectionLocal && driver.Get_BaudRate() != Baud4800)
    {
        driver.Set_BaudRate(Baud4800);
        if (matches())
            return;
    }

    driver.Disconnect();
    Logger().Debug(L"Try to find on COM ports");
    driver.Set_ConnectionType(ConnectionLocal);
    if (FindOnSerialPorts(serialNumber, driver))
        return;

    driver.Disconnect();
    Logger().Debug(L"Try to find at %s", SharedConnectionAddress);
    driver.Set_ConnectionType(ConnectionTcpSocket);
    driver.Set_IPAddress(SharedConnectionAddress);
    driver.Set_TCPPort(SharedConnectionPort);
    driver.Set_UseIPAddress(true);
    if (matches())
        return;
    throw Exception(Format(L"Device %s not found", serialNumber));
}

bool TFWUpdater::FindOnSerialPorts(std::wstring_view serialNumber, const DriverClient& driver) const
{
    TDeviceSearch search(/*doTechReset=*/true, /*shortSearch=*/true, ListPorts);
    const auto takeFound = [&] {
        TSearchPorts& ports = search.Ports();
        ports.Lock();
        const ScopeExit unlock([&] { ports.Unlock(); });
        for (std::size_t i = 0; i < ports.Count(); ++i)
        {
            const TSearchPort& port = ports.Items(i);
            if (!port.DeviceFound() || (!serialNumber.empty() && port.SerialNumber() != serialNumber))
                continue;
            driver.Set_ConnectionType(ConnectionLocal);
            driver.Set_ComNumber(port.GetData().PortNumber);
            driver.Set_BaudRate(port.BaudRate());
            return true;
        }
        return false;
    };
    search.Start();
    for (;;)
    {
        // A port writes its outcome before it reports completion, so a walk after completion sees every find.
        const bool completed = search.GetCompleted();
        if (takeFound())
        {
            search.Stop();
            return true;
        }
        if (completed)
            return false;
        CheckStopFlag();
        // The ports are probed on threads of their own: asking more often finds nothing sooner.
        SleepFor(SearchPollPause);
    }
}

void TFWUpdater::ReadVersionBeforeUpdate(const DriverClient& driver)
{
    FError123 = false;
    try
    {
        FFDVersionBeforeUpdate = ReadFFDVersion(driver);
    }
    catch (const std::exception&)
    {
        const int result = driver.Get_ResultCode();
        if (result != HardwareError && result != RomError)
            throw;
        Logger().Debug(L"Got 123 error");
        FError123 = true;
    }
}

void TFWUpdater::SaveTables(const DriverClient& driver, std::wstring_view serial)
{
    SetStatusMessage(GetRes(L"Обновление прошивки: Сохранение таблиц"));
    const std::wstring file = JoinPath(GetBackupTablesPath(), std::wstring(serial) + L".csv");
    CreateFolders(GetBackupTablesPath());
    RemoveFile(file);
    driver.Set_FileName(file);
    Check(driver, driver.ExportTables());
    CheckStopFlag();
}

void TFWUpdater::RestoreTables(const DriverClient& driver, std::wstring_view serial)
{
    SetStatusMessage(GetRes(L"Обновление прошивки: Восстановление таблиц"));
    driver.Set_FileName(JoinPath(GetBackupTablesPath(), std::wstring(serial) + L".csv"));
    Check(driver, driver.ImportTables());
    CheckStopFlag();
}

void TFWUpdater::PrintWarning(const DriverClient& driver)
{
    Feed(driver, 2);
    PrintLines(driver, {L"ВНИМАНИЕ!", L"ИДЕТ ОБНОВЛЕНИЕ ПРОШИВКИ", L"НЕ ОТКЛЮЧАЙТЕ ПИТАНИЕ КАССЫ И КОМПЬЮТЕРА",
                        L"ДОЖДИТЕСЬ СООБЩЕНИЯ О ЗАВЕРШЕНИИ ОБНОВЛЕНИЯ"});
    Feed(driver, 14);
}

void TFWUpdater::PrintSuccess(const DriverClient& driver)
{
    driver.GetECRStatus();
    PrintText(driver, L"ОБНОВЛЕНИЕ ПРОШИВКИ ПРОШЛО УСПЕШНО");
    PrintText(driver, L"ТЕКУЩАЯ ВЕРСИЯ: " + DateToStr(driver.Get_ECRSoftDate()) + L" " + driver.Get_ECRSoftVersion());
    Feed(driver, 14);
}

TFFDNeedUpdate TFWUpdater::NeedUpdateFFD(const DriverClient& driver)
{
    if (FError123)
    {
        Logger().Debug(L"Была ошибка 123 - не обновляем ФФД");
        return TFFDNeedUpdate::None;
    }
    SetStatusMessage(GetRes(L"Проверка версии ФФД"));
    Logger().Debug(L"Проверка версии ФФД");
    Logger().Debug(L"Current FFD Version: %d", FFDVersionBeforeUpdate);
    driver.Set_TableNumber(17);
    driver.Set_RowNumber(1);
    driver.Set_FieldNumber(17);
    Check(driver, driver.GetFieldStruct());
    const int highest = driver.Get_MAXValueOfField();
    Logger().Debug(L"Current Firmware FFD version: %d", highest);
    return highest == Ffd::V12 && FFDVersionBeforeUpdate != Ffd::V12 ? TFFDNeedUpdate::To12 : TFFDNeedUpdate::None;
}

void TFWUpdater::ChangeFFD(const DriverClient& driver, TFFDNeedUpdate need)
{
    Logger().Debug(L"Change FFD after update");
    if (!FFFDUpdateParams.Enabled)
    {
        Logger().Debug(L"FFD changing disabled in params");
        return;
    }
    if (need == TFFDNeedUpdate::None)
    {
        Logger().Debug(L"No update needed");
        return;
    }
    const int target = need == TFFDNeedUpdate::To105 ? Ffd::V105 : Ffd::V12;
    SetStatusMessage(GetRes(L"Перерегистрация ККТ на ") + FfdName(target));
    Logger().Debug(L"Перерегистрация ККТ на ФФД %d", target);
    Feed(driver, 2);
    PrintLines(driver, {L"ПРОИЗВОДИТСЯ ПЕРЕРЕГИСТРАЦИЯ ККТ НА ФФД 1.2", L"НЕ ОТКЛЮЧАЙТЕ ПИТАНИЕ КАССЫ И КОМПЬЮТЕРА",
                        L"ДОЖДИТЕСЬ ПЕЧАТИ СООБЩЕНИЯ", L"О ЗАВЕРШЕНИИ ПЕРЕРЕГИСТРАЦИИ"});
    Feed(driver, 14);

    int workMode = ReadTableInt(driver, 18, 1, 21);
    if (target == Ffd::V12)
    {
        if (FFFDUpdateParams.Marking)
            workMode |= 1 << MarkingBit;
        if (FFFDUpdateParams.Pawnshop)
            workMode |= 1 << PawnshopBit;
        if (FFFDUpdateParams.Insurance)
            workMode |= 1 << InsuranceBit;
    }
    else
        workMode %= 16;

    SetStatusMessage(GetRes(L"Ожидание отправки сообщений в ОФД"));
    CheckForSendedDocuments(driver);
    Check(driver, driver.FNBuildCalculationStateReport());
    driver.WaitForPrinting();

    SetStatusMessage(GetRes(L"Перерегистрация ККТ на ") + FfdName(target));
    WriteTableInt(driver, 17, 1, 17, target);
    WriteTableInt(driver, 18, 1, 21, workMode);
    WriteTableInt(driver, 18, 1, 22, ReregistrationChanges);

    driver.Set_RegistrationReasonCode(ReasonChangeOfFfd);
    driver.Set_INN(Trim(ReadTableStr(driver, 18, 1, 2)));
    driver.Set_KKTRegistrationNumber(Trim(ReadTableStr(driver, 18, 1, 3)));
    driver.Set_TaxType(ReadTableInt(driver, 18, 1, 5));
    driver.Set_WorkMode(ReadTableInt(driver, 18, 1, 6));
    Logger().Debug(L"FNBuildReregistrationReport");
    Check(driver, driver.FNBuildReregistrationReport());
    driver.WaitForPrinting();

    const std::wstring ofdInn = ReadTableStr(driver, 18, 1, 12);
    Logger().Debug(L"INN OFD: %s", ofdInn);
    const MarkingServer server = GetServerKMParams(ofdInn);
    if (!server.Address.empty())
    {
        Logger().Debug(L"Запись настроек сервера КМ");
        WriteTableStr(driver, 19, 1, 5, server.Address);
        WriteTableInt(driver, 19, 1, 6, server.Port);
    }

    Feed(driver, 2);
    PrintLines(driver, {L"ПРОИЗВЕДЕНА АВТОМАТИЧЕСКАЯ ПЕРЕРЕГИСТРАЦИЯ", L"НА ФФД 1.2"});
    Feed(driver, 12);
    SleepFor(PrintRetryPause);
    driver.FinishDocument();
    driver.WaitForPrinting();
}

void TFWUpdater::CheckForSendedDocuments(const DriverClient& driver)
{
    Logger().Debug(L"Ожидание отправки сообщений");
    const std::int64_t start = TickCount();
    for (;;)
    {
        SetStatusMessage(GetRes(L"Перерегистрация ККТ на ФФД 1.2 : Ожидание отправки сообщений в ОФД"));
        CheckStopFlag();
        Check(driver, driver.FNGetInfoExchangeStatus());
        if (driver.Get_MessageCount() == 0)
            return;
        SleepFor(DocumentPollPause);
        if (TickCount() - start > std::int64_t{FFFDUpdateParams.WaitForDocumentSendingCompleteMin} * 60'000)
        {
            Feed(driver, 2);
            PrintLines(driver, {L"ВНИМАНИЕ!", L"НЕВОЗМОЖНО ПРОИЗВЕСТИ ПЕРЕРЕГИСТРАЦИЮ НА ФФД 1.2",
                                L"ИЗ-ЗА ОТСУТСТВИЯ СВЯЗИ С ОФД", L"", L"ВОССТАНОВИТЕ СВЯЗЬ",
                                L"СЛЕДУЮЩАЯ ПОПЫТКА ПЕРЕРЕГИСТРАЦИИ", L"БУДЕТ ПРОИЗВЕДЕНА ПРИ ОТКРЫТИИ СМЕНЫ"});
            Feed(driver, 15);
            SleepFor(PrintRetryPause);
            driver.FinishDocument();
            driver.WaitForPrinting();
            throw Exception(GetRes(L"Перерегистрация на ФФД 1.2 не может быть произведена. Есть неотправленные в ОФД "
                                   L"документы"));
        }
    }
}

} // namespace tovex
