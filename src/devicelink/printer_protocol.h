// The framing of commands and answers on a byte port, and the choice of one.
#pragma once

#include "devicelink/byte_port.h"
#include "devicelink/command_rec.h"
#include "devicelink/connection_params.h"

#include <memory>

namespace tovex
{

// However the line misbehaves, an exchange ends in bounded time with the command's own answer or with an exception,
// and the device runs the command at most once.
class IPrinterProtocol
{
public:
    virtual ~IPrinterProtocol() = default;

    virtual void Send(TCommandRec& command) = 0;
    // The frame that would carry the data now.
    virtual Bytes Encode(ByteView data) const = 0;
    // Learns the device's state anew.
    virtual void Sync() {}
    // Returns to the framing with which a new connection starts.
    virtual void Reset() {}
};

// The port and the settings must outlive the protocol.
std::unique_ptr<IPrinterProtocol> CreatePrinterProtocol(ISerialPort& port, TConnectionParams& params);

// The longest command, in bytes, that the protocol can frame.
std::size_t MaxCommandLength(int protocolType);
void CheckCommandLength(ByteView command, int protocolType);

} // namespace tovex
