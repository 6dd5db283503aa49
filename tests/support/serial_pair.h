// A null-modem cable: a COM port for the code under test, and the far end for a fake device.
#pragma once

#include "platform/bytes.h"
#include "platform/handle.h"
#include "support/checks.h"

#include <functional>
#include <string>
#include <thread>

namespace tovex::test
{

// Leases one of the pseudo-terminal pairs that ./dev maps to COM ports; no other test gets it meanwhile. The line
// starts empty, and the port is listed under SERIALCOMM in the test's registry. The speed has no effect, and Wine
// refuses the modem lines.
class SerialPair
{
public:
    static constexpr int DefaultTimeoutMs = Patience;

    SerialPair();
    ~SerialPair();

    int ComNumber() const { return FComNumber; }
    // Such as "COM21".
    std::wstring PortName() const;

    // What has arrived, as soon as there is anything; empty after the time-out.
    Bytes ReadSome(int timeoutMs = DefaultTimeoutMs);
    // Shorter only when the line stays silent for the time-out.
    Bytes Read(std::size_t count, int timeoutMs = DefaultTimeoutMs);
    void Write(ByteView data);

    // Until the pair ends, a thread hands whatever arrives to the device and writes what it returns; while the line is
    // silent it writes what `idle`, when given, returns: what the device sends of its own accord.
    void Serve(std::function<Bytes(ByteView)> device, std::function<Bytes()> idle = {});

private:
    void Lease();

    int FComNumber = 0;
    Handle FLease;
    Handle FPeer;
    std::jthread FServer;
};

} // namespace tovex::test
