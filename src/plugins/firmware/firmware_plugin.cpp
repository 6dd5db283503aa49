#include "plugins/firmware/firmware_plugin.h"

#include "engine/fiscal_printer.h"
#include "engine/operations/fn_status.h"
#include "engine/operations/status.h"
#include "engine/operations/tables.h"
#include "engine/operations/waiting.h"
#include "foundation/device_family.h"
#include "foundation/folders.h"
#include "foundation/log_file.h"
#include "platform/files.h"
#include "platform/scope.h"
#include "plugins/firmware/firmware_operations.h"
#include "plugins/firmware/fw_updater.h"
#include "plugins/host/hook_log.h"

namespace tovex
{
namespace
{

constexpr int ModelWithoutDfu = 152;
constexpr int MethodDfu = 0;
constexpr int MethodLocalFile = 2;

} // namespace

TFirmwareUpdatePlugin::TFirmwareUpdatePlugin(TFiscalPrinter& driver)
    : FDriver(driver), FCurrentFirmware(EncodeDate(2100, 1, 1))
{
    FParams.Load();
    FUpdateService.FServerURL = FParams.ServerUrl;
}

bool TFirmwareUpdatePlugin::Watches(Cmd)
{
    return FEnabled && FParams.Enabled;
}

void TFirmwareUpdatePlugin::Forget()
{
    FConnected = false;
    FUpdateService.Stop();
}

void TFirmwareUpdatePlugin::AfterCommand(Cmd code)
{
    if (!FEnabled)
        return;
    FEnabled = false;
    const ScopeExit enable([this] { FEnabled = true; });
    if (!FParams.Enabled || FDriver.ResultCode != 0 || Get_UpdateFirmwareStatus(FDriver) == TFWUpdater::Running ||
        FDriver.UpdateFirmwareSuspended)
        return;
    GlobalLogger().Debug(L"AfterCommand.begin %s", HookCodeText(code));
    Init();
    UpdateFirmware(code);
    GlobalLogger().Debug(L"AfterCommand.end %s", HookCodeText(code));
}

void TFirmwareUpdatePlugin::Init()
{
    if (!FParams.Enabled || FConnected)
        return;
    GlobalLogger().Debug(L"TFirmwareUpdatePlugin.Init");
    if (GetECRStatus(FDriver) != 0)
        return;
    FCurrentFirmware = FDriver.ECRSoftDate;
    FUpdateService.SetFKKTFirmwareDate(FDriver.ECRSoftDate);
    FUpdateService.SetFKKTFirmwareVersion(FDriver.ECRSoftVersion);
    FUpdateService.SetFKKTBuildVersion(FDriver.ECRBuild);
    FDriver.Password = FDriver.SysAdminPassword;
    if (ReadSerialNumber(FDriver) != 0)
        return;
    FUpdateService.FSerial = FDriver.SerialNumber;
    FDriver.TableNumber = 23;
    FDriver.RowNumber = 1;
    FDriver.FieldNumber = 11;
    if (ReadTable(FDriver) != 0)
        return;
    FParams.Load();
    FUpdateService.FServerURL = FParams.ServerUrl;
    FUpdateService.FDownloadPath = JoinPath(GetUserKalvorPath(), L"Firmware");
    FUpdateService.Start();
    FConnected = true;
}

std::wstring TFirmwareUpdatePlugin::TempFileName() const
{
    // The name comes from the server's listing, which lets through plain file names only.
    return JoinPath(JoinPath(GetUserKalvorPath(), L"Temp"), FUpdateService.FFileName);
}

void TFirmwareUpdatePlugin::UpdateFirmware(Cmd code)
{
    if (GetDeviceMetrics(FDriver) != 0)
        return;
    if (IsModelType2(FDriver.UModel) || FDriver.UModel == ModelWithoutDfu)
        return;
    if (GetECRStatus(FDriver) != 0 || code != Cmd::PrintReportWithCleaning || WaitForPrinting(FDriver) != 0)
        return;
    FUpdateService.CheckUpdateServer();
    if (!FUpdateService.FUpdateAvailable)
        return;

    GlobalLogger().Debug(L"TFirmwareUpdatePlugin === UpdateFirmware ===");
    // The host's own file name is put back whatever happens.
    const ScopedValue fileName(FDriver.FileName);
    FDriver.UpdateFirmwareMethod = FParams.FWUpdateMethod;
    const std::wstring file = TempFileName();
    if (FDriver.UpdateFirmwareMethod == MethodDfu)
    {
        GlobalLogger().Debug(L"TFirmwareUpdatePlugin : выполняется обновление с сервера.");
        CreateFolders(ExtractFilePath(file));
        RemoveFile(file);
        HttpDownloadFile(FUpdateService.FDownloadPath, file);
    }
    else if (FDriver.UpdateFirmwareMethod == MethodLocalFile)
        GlobalLogger().Debug(L"TFirmwareUpdatePlugin : выполняется обновление из локального файла.");
    FDriver.FileName = file;
    if (!FileExists(file))
    {
        GlobalLogger().Debug(L"TFirmwareUpdatePlugin : невозможно обновить из локального файла: " + file +
                             L", файл отсутствует.");
        return;
    }
    if (tovex::UpdateFirmware(FDriver) == 0)
        Forget();
}

} // namespace tovex
