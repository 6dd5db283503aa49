// Sends a firmware image to a device's loader over a serial line: the device's reboot frame, then XMODEM-CRC.
#pragma once

#include "devicelink/async_serial_port.h"
#include "platform/bytes.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tovex
{

inline constexpr std::size_t XModemBlockSize = 128;

// CRC-16 with the polynomial 1021h from 0, unreflected.
std::uint16_t XModemCRC16(ByteView data);

// SOH, the number and its complement, the data as it stands (a last block is not padded), the CRC high byte first.
Bytes XModemBlock(Byte number, ByteView data);

class TXModem
{
public:
    TXModem() = default;
    TXModem(const TXModem&) = delete;
    TXModem& operator=(const TXModem&) = delete;

    int PortNumber = 1;
    int BaudRate = 115200;
    int Timeout = 3000; // ms, for each answer to a block
    // Asked at every check point; true stops the transfer with "Operation aborted".
    std::function<bool()> OnCancel;
    // After each block, with Percent up to date.
    std::function<void(const TXModem& sender)> OnPercent;

    int Percent() const { return FPercent; }

    // Reboots the device into its loader, waits for it and sends the file. An empty file has nothing that a loader
    // could take, and is refused before the device is touched. Every failure raises; the port is closed in any case.
    void SendFile(const std::wstring& fileName);

private:
    void CheckCancelled() const;
    Bytes Read(std::size_t count);
    void Write(ByteView data);
    Byte ReadChar();
    Byte ReadAckChar();
    void Reboot();
    void WaitForDeviceReady();
    void Transmit(ByteView image);
    void SendPacket(ByteView data);
    // Everything before the loader's "C" is logged and passed over; what follows it is dropped.
    void LookForSync(ByteView data);

    TAsyncSerialPort FPort;
    bool FDeviceReady = false;
    bool FLogOn = false;
    Byte FFrameNumber = 1;
    int FPercent = 0;
};

} // namespace tovex
