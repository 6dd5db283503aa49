// The byte stream under a frame protocol: a serial port or a TCP connection.
#pragma once

#include "platform/bytes.h"

#include <optional>

namespace tovex
{

// Failures are raised as EDriverError. Times are in milliseconds.
class ISerialPort
{
public:
    virtual ~ISerialPort() = default;

    // Both do nothing when there is nothing to do.
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual bool GetOpened() = 0;

    // Discards whatever is buffered.
    virtual void Purge() = 0;
    virtual void Write(ByteView data) = 0;

    // How long the following reads wait for their first byte.
    virtual void SetCmdTimeout(int timeout) = 0;
    // Nothing when no byte arrives in time.
    virtual std::optional<Byte> ReadChar() = 0;
    // Exactly so many bytes.
    virtual Bytes Read(std::size_t count) = 0;
    // The same, allowing for pauses between the bytes until the time-out.
    virtual Bytes ReadEx(std::size_t count, int timeout) = 0;
};

} // namespace tovex
