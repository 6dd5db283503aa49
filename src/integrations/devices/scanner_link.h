// The engine's way to the marking-code scanner: a client for each call, on the port that the call names.
#pragma once

#include "engine/marking_scanner.h"

namespace tovex
{

class TMerkanScannerLink final : public IMarkingScanner
{
public:
    ScannerIdentity ReadDeviceStatus(int comNumber) override;
    Bytes ReadKey(int comNumber) override;
    void SendStatus(int comNumber, ByteView status) override;
    std::optional<ScannerLocation> Search() override;
};

} // namespace tovex
