// A simulated register on the far end of a serial pair, for code that looks for registers on COM ports.
#pragma once

#include "support/serial_pair.h"
#include "support/simulator/link.h"

namespace tovex::test
{

class SerialDevice
{
public:
    SerialDevice()
    {
        Line.Serve([this](ByteView bytes) {
            const sim::Octets answer = FLink.Receive(sim::OctetView(bytes.data(), bytes.size())).Data();
            return Bytes(answer.begin(), answer.end());
        });
    }

    sim::Simulator Device;

private:
    sim::Link FLink{Device};

public:
    // Last, so that its server thread, which hears through the link, ends before the link does.
    SerialPair Line;
};

} // namespace tovex::test
