// The marking-code scanner beside the register, which the rooms above supply. Each call opens the scanner's port and
// closes it again, and a failure raises with the scanner's own message.
#pragma once

#include "platform/bytes.h"

#include <optional>
#include <string>

namespace tovex
{

struct ScannerIdentity
{
    int FirmwareVersion = 0;
    int HardwareVersion = 0;
    int DeviceType = 0;
    std::wstring DeviceName;
};

struct ScannerLocation
{
    int ComNumber = 0;
    ScannerIdentity Identity;
};

class IMarkingScanner
{
public:
    virtual ~IMarkingScanner() = default;

    virtual ScannerIdentity ReadDeviceStatus(int comNumber) = 0;
    virtual Bytes ReadKey(int comNumber) = 0;
    virtual void SendStatus(int comNumber, ByteView status) = 0;
    // The first serial port in number order on which a scanner answers; nothing when none does.
    virtual std::optional<ScannerLocation> Search() = 0;
};

} // namespace tovex
