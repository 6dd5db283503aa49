// The plug-in that updates the device's firmware by itself: once the device has closed a shift, it asks the update
// server for newer firmware and, when there is some, starts the engine's own update with it.
#pragma once

#include "engine/firmware_update_params.h"
#include "engine/hooks.h"
#include "platform/date_time.h"
#include "plugins/firmware/update_server.h"

namespace tovex
{

class TFirmwareUpdatePlugin : public IDriverPlugin
{
public:
    explicit TFirmwareUpdatePlugin(TFiscalPrinter& driver);

    bool Watches(Cmd code) override;
    void AfterCommand(Cmd code) override;

    // The settings page writes the settings; this picks up what it saved.
    void SaveParams() override { FParams.Load(); }
    // The host asks for its settings to be read anew.
    void LoadParams() override
    {
        FParams.Load();
        Forget();
    }
    void Disconnect() override { Forget(); }

private:
    void Forget();
    // Sets the update service up for the device, once a connection.
    void Init();
    void UpdateFirmware(Cmd code);
    std::wstring TempFileName() const;

    bool FEnabled = true; // false while its own requests pass through the engine
    bool FConnected = false;
    TFirmwareUpdateParams FParams;
    TFiscalPrinter& FDriver;
    DateTime FCurrentFirmware;
    TUpdateService FUpdateService;
};

} // namespace tovex
