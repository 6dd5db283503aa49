// The update over a serial line: the device's loader takes the image by XMODEM, and the device is brought back into
// service.
#pragma once

#include "plugins/firmware/fw_updater.h"

namespace tovex
{

class TFWUpdateXModem : public TFWUpdater
{
public:
    TFWUpdateXModem() : TFWUpdater(L"TFWUpdateXModem") {}
    ~TFWUpdateXModem() override { Stop(); }

protected:
    void Execute() override;

private:
    void WriteFirmware(const std::wstring& fileName);
};

} // namespace tovex
