// A serial port of this computer as a byte port: 8 data bits, no parity, one stop bit, no flow control.
#pragma once

#include "devicelink/byte_port.h"
#include "devicelink/connection_params.h"
#include "devicelink/device_notification.h"
#include "platform/handle.h"

#include <functional>

namespace tovex
{

// Bits per second; 4800 for an unknown index.
int IntToBaudRate(int index);

// Opens a device such as "\\.\COM1" for this process alone. Like CreateFile, it leaves the reason for a failure in
// the thread's last error.
Handle OpenSerialDevice(const std::wstring& path);

// A write or a purge that fails reopens the port before it gives up. The removal of a device closes the port.
class TComPort final : public ISerialPort
{
public:
    using DeviceOpener = std::function<Handle(const std::wstring& path)>;

    explicit TComPort(const TConnectionParams& params, DeviceOpener openDevice = OpenSerialDevice);
    ~TComPort() override { Close(); }

    void Open() override;
    void Close() override;
    bool GetOpened() override { return Device() != nullptr; }

    void Purge() override;
    void Write(ByteView data) override;

    void SetCmdTimeout(int timeout) override;
    std::optional<Byte> ReadChar() override;
    Bytes Read(std::size_t count) override;
    Bytes ReadEx(std::size_t count, int timeout) override;

private:
    HANDLE Device();
    void CreateHandle();
    void UpdateDCB();
    void Reopen();
    std::size_t ReadSome(std::span<Byte> buffer);
    void ClearPortError();
    [[noreturn]] void HandleLastError(std::wstring_view operation);

    const TConnectionParams& FParams;
    DeviceOpener FOpenDevice;
    Handle FHandle;
    TDeviceNotification FNotification;
    std::optional<int> FCmdTimeout;
};

} // namespace tovex
