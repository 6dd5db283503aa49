// The settings of the automatic firmware update, kept in a registry key of their own beside the driver's parameters.
#pragma once

#include <string>

namespace tovex
{

class TFirmwareUpdateParams
{
public:
    // Where new firmware comes from.
    enum Source
    {
        UpdateServer = 0,
        KeyService = 1,
        LocalFolder = 2,
        LocalKeyServer = 3,
    };

    // How it is written to the device.
    enum Method
    {
        UsbDfu = 0,
        XModem = 1,
    };

    bool Enabled = false;
    std::wstring ServerUrl;
    std::wstring LocalDravikServerAddress;
    int LocalDravikServerPort = 0;
    int PollInterval = 0;
    std::wstring LocalPath;
    int FWUpdateSource = UpdateServer;
    int FWUpdateMethod = UsbDfu;

    TFirmwareUpdateParams() { SetDefaults(); }

    void SetDefaults();
    // Neither raises: a failure is logged, and the fields keep what was read or set until then. Loading starts from
    // the defaults and never makes the key.
    void Load();
    void Save() const;
};

} // namespace tovex
