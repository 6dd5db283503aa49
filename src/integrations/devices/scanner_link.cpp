/*
 * Serves each engine call with a TMerkanScanner made for that call, so no port or state is held
 * between calls, and turns the scanner's record into the engine's ScannerIdentity.
 */
#include "integrations/devices/scanner_link.h"

#include "integrations/devices/scanner_search.h"

namespace tovex
{

namespace
{

ScannerIdentity IdentityOf(const TMerkanDeviceInfoRec& info)
{
    return {info.FirmwareVer, info.HardwareVer, info.DeviceType, info.DeviceName()};
}

} // namespace

ScannerIdentity TMerkanScannerLink::ReadDeviceStatus(int comNumber)
{
    return IdentityOf(TMerkanScanner(comNumber).GetDeviceInfo());
}

Bytes TMerkanScannerLink::ReadKey(int comNumber)
{
    return TMerkanScanner(comNumber).ReadKey();
}

void TMerkanScannerLink::SendStatus(int comNumber, ByteView status)
{
    TMerkanScanner(comNumber).SendMCStatus(status);
}

std::optional<ScannerLocation> TMerkanScannerLink::Search()
{
    const std::optional<FoundScanner> found = SearchScanner();
    // Ports that failed were passed over during the search, so finding no scanner gives an empty
    // result and not an exception.
    if (!found)
        return std::nullopt;
    return ScannerLocation{found->ComNumber, IdentityOf(found->DeviceInfo)};
}

} // namespace tovex
