#include "plugins/firmware/firmware_operations.h"

#include "engine/fiscal_printer.h"
#include "engine/hooks.h"
#include "engine/models/printer_model.h"
#include "engine/operations/connection.h"
#include "engine/operations/status.h"
#include "foundation/device_family.h"
#include "platform/files.h"
#include "platform/scope.h"
#include "plugins/firmware/dfu_update.h"
#include "plugins/firmware/xmodem_update.h"

namespace tovex
{
namespace
{

constexpr int XModemMethod = 1;
constexpr int ModelWithoutDfu = 152;

// Bits of FWUpdateFFDParams.
constexpr int FfdChange = 0;
constexpr int FfdMarking = 1;
constexpr int FfdPawnshop = 2;
constexpr int FfdInsurance = 3;

// A family whose firmware keeps the tables through an update.
constexpr wchar_t KeepsTablesFamily = L'D';

[[noreturn]] void Fail(int code)
{
    throw EDriverError(code, ResultText(code));
}

TFFDUpdateParams FfdParams(const TFiscalPrinter& printer)
{
    const int bits = printer.FWUpdateFFDParams;
    return {.Enabled = (bits >> FfdChange & 1) != 0,
            .Marking = (bits >> FfdMarking & 1) != 0,
            .Pawnshop = (bits >> FfdPawnshop & 1) != 0,
            .Insurance = (bits >> FfdInsurance & 1) != 0,
            .WaitForDocumentSendingCompleteMin = printer.FWUpdateFFDWaitInterval};
}

// A run has written its outcome before its finish handler lets the engine's commands through again; until then the
// host is told that it runs, so that a status other than 1 always means that commands are taken.
bool UpdateRunning(const TFiscalPrinter& printer, const TFWUpdater& updater)
{
    return updater.GetStarted() || printer.UpdatingFirmware;
}

} // namespace

FirmwareUpdaters::FirmwareUpdaters()
    : FDfu(std::make_unique<TFWUpdateDFU>()), FXModem(std::make_unique<TFWUpdateXModem>()), FSelected(FDfu.get())
{
}

FirmwareUpdaters::~FirmwareUpdaters() = default;

TFWUpdater& FirmwareUpdaters::Select(int method)
{
    FSelected = method == XModemMethod ? FXModem.get() : FDfu.get();
    return *FSelected;
}

void FirmwareUpdaters::ApplyFinish(TFiscalPrinter& printer)
{
    if (!FFinishPending.exchange(false))
        return;
    printer.OFDExchangeSuspended = SavedOFDExchangeSuspended;
    printer.GetPlugins().Disconnect();
}

int UpdateFirmware(TFiscalPrinter& printer)
{
    printer.Logger().Debug(L"UpdateFirmware");
    FirmwareUpdaters& updaters = printer.Owned<FirmwareUpdaters>();
    updaters.ApplyFinish(printer);
    const bool suspended = printer.OFDExchangeSuspended;
    printer.PluginsEnabled = false;
    printer.OFDExchangeSuspended = true;
    // A run's updater stays the one whose status is read and stopped, whatever method is asked for meanwhile.
    TFWUpdater& updater =
        printer.UpdatingFirmware ? updaters.Selected() : updaters.Select(printer.UpdateFirmwareMethod);
    printer.ClearResult();
    const ScopeExit restore([&] {
        printer.OFDExchangeSuspended = suspended;
        printer.PluginsEnabled = true;
        printer.GetPlugins().Disconnect();
    });
    if (printer.UpdateFirmwareSuspended)
        return printer.ResultCode;
    return printer.Run([&](TFiscalPrinter&) {
        if (UpdateRunning(printer, updater))
            Fail(DriverCode::FirmwareUpdateRunning);
        const int model = printer.GetPrinterModel().ModelID;
        if (IsModelType2(model) || model == ModelWithoutDfu)
            Fail(DriverCode::DfuNotSupported);
        if (!FileExists(printer.FileName))
            Fail(DriverCode::FileNotFound);
        updaters.SavedOFDExchangeSuspended = suspended;
        Disconnect(printer);
        bool saveTables = printer.FWUpdateSaveTables;
        if (GetECRStatus(printer) == DriverCode::Success)
            saveTables = !printer.ECRSoftVersion.starts_with(KeepsTablesFamily);
        Disconnect(printer);

        // The last run's worker may still be inside the finish handler that is replaced here.
        updater.Stop();
        // The worker touches nothing of the engine but these two flags.
        updater.FOnFinish = [&printer, &updaters](TFWUpdater&) {
            updaters.MarkFinished();
            printer.UpdatingFirmware = false;
        };
        printer.UpdatingFirmware = true;
        updater.Start(printer.FileName, printer.ConnectionType, printer.ConnectionParams, saveTables,
                      printer.FWUpdateSaveCashCounter, FfdParams(printer));
        return printer.ClearResult();
    });
}

int SetDFUMode(TFiscalPrinter& printer)
{
    printer.FECode = static_cast<int>(Cmd::SetDFUMode) & 0xFF;
    return printer.Send(printer.BareCommand(Cmd::SetDFUMode).DWord(0));
}

int CancelFirmwareUpdate(TFiscalPrinter& printer)
{
    printer.ClearResult();
    FirmwareUpdaters& updaters = printer.Owned<FirmwareUpdaters>();
    updaters.Selected().Stop();
    updaters.ApplyFinish(printer);
    return DriverCode::Success;
}

int Get_UpdateFirmwareStatus(TFiscalPrinter& printer)
{
    FirmwareUpdaters& updaters = printer.Owned<FirmwareUpdaters>();
    updaters.ApplyFinish(printer);
    return UpdateRunning(printer, updaters.Selected()) ? TFWUpdater::Running : updaters.Selected().GetStatus();
}

std::wstring Get_UpdateFirmwareStatusMessage(TFiscalPrinter& printer)
{
    FirmwareUpdaters& updaters = printer.Owned<FirmwareUpdaters>();
    updaters.ApplyFinish(printer);
    return updaters.Selected().GetStatusMessage();
}

} // namespace tovex
