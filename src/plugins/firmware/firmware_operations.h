// The firmware update as the host starts, watches and stops it. The run itself goes on the updater's own thread, and
// meanwhile every command of the engine is refused with -48.
#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace tovex
{

class TFiscalPrinter;
class TFWUpdater;

// Starts the update of FileName by the updater that UpdateFirmwareMethod chooses: 1 XMODEM, any other USB DFU.
int UpdateFirmware(TFiscalPrinter& printer);
// FEh EDh: the device goes into its USB DFU mode.
int SetDFUMode(TFiscalPrinter& printer);
int CancelFirmwareUpdate(TFiscalPrinter& printer);
// 0 idle or finished, 1 running, 2 failed.
int Get_UpdateFirmwareStatus(TFiscalPrinter& printer);
std::wstring Get_UpdateFirmwareStatusMessage(TFiscalPrinter& printer);

// The engine's two updaters and which one is in use.
class FirmwareUpdaters
{
public:
    FirmwareUpdaters();
    ~FirmwareUpdaters();

    // 1 chooses the XMODEM updater, any other value the DFU one.
    TFWUpdater& Select(int method);
    TFWUpdater& Selected() const { return *FSelected; }

    // The worker only marks a run as ended; what that changes in the engine is done here, on the host's thread.
    void MarkFinished() { FFinishPending = true; }
    void ApplyFinish(TFiscalPrinter& printer);

    bool SavedOFDExchangeSuspended = false;

private:
    std::atomic<bool> FFinishPending = false; // outlives the updaters, whose workers set it
    std::unique_ptr<TFWUpdater> FDfu;
    std::unique_ptr<TFWUpdater> FXModem;
    TFWUpdater* FSelected;
};

} // namespace tovex
