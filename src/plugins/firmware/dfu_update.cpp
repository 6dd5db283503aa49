#include "plugins/firmware/dfu_update.h"

#include "foundation/folders.h"
#include "foundation/log_file.h"
#include "foundation/translation.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/handle.h"
#include "platform/text.h"
#include "platform/win32.h"

namespace tovex
{
namespace
{

constexpr std::size_t PipePiece = 255;
constexpr int RetryPause = 100;
constexpr int CashInDrawer = 241; // the money register
constexpr std::wstring_view FormatSdCard = L"FE 04 00 00 00 00";
constexpr int HexText = 1;

// One argument as the C runtime splits a command line: quoted, with its quotation marks and the backslashes before
// them escaped, so that no text can end it early.
std::wstring Quote(std::wstring_view argument)
{
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument)
    {
        if (c == L'\\')
        {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

std::wstring LastLine(std::wstring_view output)
{
    const std::vector<std::wstring> lines = SplitLines(output);
    return lines.size() > 1 ? lines.back() : std::wstring();
}

} // namespace

int ExecuteProcess(const std::wstring& appName, const std::vector<std::wstring>& arguments, std::wstring& output)
{
    output.clear();
    SECURITY_ATTRIBUTES inherited{.nLength = sizeof(SECURITY_ATTRIBUTES), .bInheritHandle = TRUE};
    HANDLE reading = nullptr;
    HANDLE writing = nullptr;
    if (!CreatePipe(&reading, &writing, &inherited, 0))
        throw EOSError(GetLastError());
    const Handle readEnd(reading);
    Handle writeEnd(writing);
    SetHandleInformation(reading, HANDLE_FLAG_INHERIT, 0);

    std::wstring commandLine = Quote(appName);
    for (const std::wstring& argument : arguments)
        commandLine += L" " + Quote(argument);
    STARTUPINFOW startup{.cb = sizeof(STARTUPINFOW)};
    startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    startup.wShowWindow = SW_HIDE;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writing;
    startup.hStdError = writing;
    PROCESS_INFORMATION process{};
    const std::wstring folder = ExtractFilePath(appName);
    // The program is named by its path alone, so that nothing on the command line can choose another.
    const BOOL started = CreateProcessW(appName.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        folder.empty() ? nullptr : folder.c_str(), &startup, &process);
    const DWORD startError = GetLastError();
    writeEnd.Close();
    if (!started)
        throw EOSError(startError, SysErrorMessage(startError));
    const Handle processHandle(process.hProcess);
    const Handle threadHandle(process.hThread);

    Bytes collected;
    Byte piece[PipePiece];
    DWORD read = 0;
    while (ReadFile(reading, piece, sizeof piece, &read, nullptr) && read > 0)
        collected.insert(collected.end(), piece, piece + read);
    output = Decode(collected, static_cast<Encoding>(GetOEMCP()));

    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    return static_cast<int>(exitCode);
}

std::wstring GetDFUUtilPath()
{
    return GetModulePath() + L"DFU\\Util\\dfu-util-static.exe";
}

void DFUUtil(const std::wstring& fileName)
{
    const std::wstring tool = GetDFUUtilPath();
    if (!FileExists(tool))
        throw Exception(GetRes(L"Не найден файл: ") + tool);
    GlobalLogger().Debug(L"DFU " + fileName);
    GlobalLogger().Debug(tool + L" -D \"" + fileName + L"\"");
    std::wstring output;
    const int exitCode = ExecuteProcess(tool, {L"-D", fileName}, output);
    GlobalLogger().Debug(Format(L"DFU ResultCode: %d", exitCode));
    GlobalLogger().Debug(L"DFU " + output);
    // The tool is known to report "Done!" and then exit with an error.
    if (output.find(L"Done!") != std::wstring::npos || exitCode == 0)
        return;
    throw EDFUException(Format(L"DFU util error: %d %s", exitCode, LastLine(output)));
}

void TFWUpdateDFU::DFU(int timeoutMs)
{
    GlobalLogger().Debug(Format(L"DFU Timeout = %d", timeoutMs));
    const std::int64_t start = TickCount();
    for (;;)
    {
        CheckStopFlag();
        try
        {
            DFUUtil(FFileName);
            return;
        }
        catch (const EDFUException& error)
        {
            if (TickCount() - start > timeoutMs)
                throw;
            Delay(RetryPause);
            GlobalLogger().Debug(L"TFWUpdateDFU: DFU error." + error.Message() + L". Try DFU again");
        }
    }
}

void TFWUpdateDFU::Execute()
{
    // Nothing touches the device before the image is known to be there.
    CheckFirmwareImage(FFileName);
    const DriverClient driver = CreateDriver();
    ReadVersionBeforeUpdate(driver);
    std::wstring serial;
    if (!FError123)
    {
        Check(driver, driver.ReadSerialNumber());
        serial = driver.Get_SerialNumber();
    }
    CheckStopFlag();
    Currency cashCounter;
    if (!FError123)
    {
        PrintWarning(driver);
        if (FSaveTables)
            SaveTables(driver, serial);
        if (FSaveCashCounter)
        {
            SetStatusMessage(GetRes(L"Обновление прошивки: Сохранение счетчика наличных"));
            driver.Set_RegisterNumber(CashInDrawer);
            Check(driver, driver.GetCashReg());
            cashCounter = driver.Get_ContentsOfCashRegister();
            CheckStopFlag();
        }
    }

    SetStatusMessage(GetRes(L"Форматирование SD карты"));
    driver.Set_BinaryConversion(HexText);
    driver.Set_TransferBytes(FormatSdCard);
    driver.ExchangeBytes();

    SetStatusMessage(GetRes(L"Обновление прошивки: Переход в режим DFU"));
    Check(driver, driver.SetDFUMode());
    driver.Disconnect();

    const int delayBeforeWrite = driver.Get_FWUpdDelayBeforeWrite();
    GlobalLogger().Debug(Format(L"TFWUpdateDFU: Delay before dfu: %d", delayBeforeWrite));
    Delay(delayBeforeWrite);

    SetStatusMessage(GetRes(L"Обновление прошивки: Запись прошивки"));
    const int writeTimeout = driver.Get_FWUpdWriteTimeout();
    GlobalLogger().Debug(Format(L"TFWUpdateDFU: dfu: %d", writeTimeout));
    DFU(writeTimeout);

    const int delayBeforeSearch = driver.Get_FWUpdDelayBeforeSearch();
    GlobalLogger().Debug(Format(L"TFWUpdateDFU: Delay after dfu, before search: %d", delayBeforeSearch));
    SetStatusMessage(GetRes(L"Обновление прошивки: Перезагрузка"));
    Delay(delayBeforeSearch);

    SetStatusMessage(GetRes(L"Обновление прошивки: Поиск устройства"));
    GlobalLogger().Debug(L"TFWUpdateDFU: Discower device");
    DiscoverDevice(serial, driver);

    if (driver.Get_ConnectionType() == ConnectionLocal && FConnectionType == ConnectionLocal)
    {
        SetStatusMessage(GetRes(L"Обновление прошивки: Установка скорости обмена"));
        const int wanted = FConnectionParams.BaudRate;
        SetBaudrate(wanted != driver.Get_BaudRate() ? wanted : Baud115200, driver);
    }

    CheckStopFlag();
    if (!FError123 && FSaveTables)
        RestoreTables(driver, serial);

    SetStatusMessage(GetRes(L"Обновление прошивки: Перезагрузка"));
    Check(driver, driver.RebootKKT());
    driver.Disconnect();
    const int delayAfterReboot = driver.Get_FWUpdDelayAfterReboot();
    GlobalLogger().Debug(Format(L"TFWUpdateDFU: Delay after reboot: %d", delayAfterReboot));
    Delay(delayAfterReboot);

    ParamsToDrv(driver);
    CheckStopFlag();
    SetStatusMessage(GetRes(L"Обновление прошивки: Поиск устройства"));
    DiscoverDevice(serial, driver);
    DrvToParams(driver);

    if (!FError123 && FSaveCashCounter && cashCounter != Currency())
    {
        SetStatusMessage(GetRes(L"Обновление прошивки: Восстановление счетчика наличных"));
        driver.Set_Summ1(cashCounter);
        Check(driver, driver.CashIncome());
        Check(driver, driver.WaitForPrinting());
        CheckStopFlag();
    }

    PrintSuccess(driver);
    CheckAndChangeFFD(driver);
    SetStatus(Idle);
    SetStatusMessage(GetRes(L"Обновление прошло успешно"));
}

} // namespace tovex
