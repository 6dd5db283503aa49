// A marking-code scanner at the far end of a serial pair: it gathers whole request frames and answers each one.
#pragma once

#include "support/serial_pair.h"

#include <functional>
#include <mutex>
#include <vector>

namespace tovex::test
{

// STX, LEN, the data, and the exclusive OR of LEN and the data.
Bytes ScannerFrame(ByteView data);

class FakeScanner
{
public:
    // Gets a request's data, from its command on, and returns the whole answer as it goes on the wire.
    using Answer = std::function<Bytes(ByteView request)>;

    // Answers what a scanner of this type and versions would; the key is 16 bytes from 01h on.
    FakeScanner(std::uint16_t firmware = 0x0102, std::uint16_t hardware = 0x0304, Byte deviceType = 150);
    explicit FakeScanner(Answer answer);

    int ComNumber() const { return FLine.ComNumber(); }
    // Each whole frame received, as it came.
    std::vector<Bytes> Requests() const;

    static Bytes Ok(ByteView data);

private:
    Bytes Receive(ByteView chunk);

    Answer FAnswer;
    mutable std::mutex FLock;
    Bytes FPending;
    std::vector<Bytes> FRequests;
    SerialPair FLine;
};

} // namespace tovex::test
