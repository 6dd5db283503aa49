// The marking-code scanner beside the register, on a serial port of its own: its frames, its commands and its errors.
// The scanner shows on its indicator what the register's fiscal storage said of the last marking code.
#pragma once

#include "foundation/driver_error.h"
#include "platform/bytes.h"

#include <cstdint>
#include <string>

namespace tovex
{

// Carries the message to the engine, which reports it with DriverCode::ScannerFailed.
class EMerkanScannerError : public EDriverError
{
public:
    explicit EMerkanScannerError(std::wstring message) : EDriverError(DriverCode::ScannerFailed, std::move(message)) {}
};

struct TMerkanDeviceInfoRec
{
    std::uint16_t FirmwareVer = 0;
    std::uint16_t HardwareVer = 0;
    Byte DeviceType = 0; // the scanner's model

    std::wstring DeviceName() const { return GetDeviceName(DeviceType); }
    static std::wstring GetDeviceName(int deviceType);
};

// The text of an error byte of the scanner's answer.
std::wstring MerkanErrorCodeToStr(Byte code);

// Opens the port for each command and closes it after the one answer.
class TMerkanScanner
{
public:
    static constexpr std::uint32_t TimeoutMs = 2000; // for each read and each write
    // STX, LEN, DATA, CHK: the length goes in one byte, and a status leaves two of them to the command.
    static constexpr std::size_t MaxStatusSize = 253;

    explicit TMerkanScanner(int comNumber) : FComNumber(comNumber) {}

    TMerkanDeviceInfoRec GetDeviceInfo() const;
    Bytes ReadKey() const;
    void SendMCStatus(ByteView status) const;

    // One exchange; the answer's data without its first byte and its error byte.
    Bytes SendCommand(ByteView command) const;

    static Byte GetCRC(ByteView data);

private:
    int FComNumber;
};

} // namespace tovex
