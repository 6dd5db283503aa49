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
    SerialPair Line;

private:
    sim::Link FLink{Device};
};

} // namespace tovex::test
