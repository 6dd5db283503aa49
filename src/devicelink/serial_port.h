// A small blocking serial port opened by its device name, for short exchanges of a request and its answer. Every
// failure raises ECommError.
#pragma once

#include "devicelink/comm_error.h"
#include "platform/bytes.h"
#include "platform/handle.h"

#include <string>

namespace tovex
{

class TSerialPort
{
public:
    // The control of the RTS line, as the system numbers it.
    enum class RTSMode
    {
        Disable = RTS_CONTROL_DISABLE,
        Enable = RTS_CONTROL_ENABLE,
        Handshake = RTS_CONTROL_HANDSHAKE,
        Toggle = RTS_CONTROL_TOGGLE,
    };

    // Each read waits at most readTimeout milliseconds for all its bytes, each write at most writeTimeout.
    TSerialPort(std::uint32_t readTimeout, std::uint32_t writeTimeout);
    TSerialPort(const TSerialPort&) = delete;
    TSerialPort& operator=(const TSerialPort&) = delete;
    ~TSerialPort() { Close(); }

    void Open();
    void Close();
    bool GetConnected() const { return FCommOpen; }
    HANDLE GetHandle() const { return FHCom.Get(); }

    // Such as "\\.\COM3"; it cannot change while the port is open.
    void SetPortName(std::wstring name);
    const std::wstring& GetPortName() const { return FPortName; }

    // On an open port a setting that the system refuses is taken back.
    void SetBaudRate(std::uint32_t value);
    void SetParity(Byte value);
    void SetByteSize(Byte value);
    void SetStopBits(Byte value);
    std::uint32_t GetBaudRate() const { return FDcb.BaudRate; }
    Byte GetParity() const { return FDcb.Parity; }
    Byte GetByteSize() const { return FDcb.ByteSize; }
    Byte GetStopBits() const { return FDcb.StopBits; }

    void SetCommDCBProperties(const DCB& block);
    DCB GetCommDCBProperties() const { return FDcb; }
    // All zero when the driver does not tell.
    COMMPROP GetCommProp() const;
    // The mode stays even when an open port refuses it.
    void SetRTS(RTSMode mode);

    void WriteBuffer(ByteView data) const;
    // Characters beyond ASCII go as question marks.
    void WriteString(std::wstring_view text) const;
    void PutByte(Byte value) const;

    // Exactly count bytes, or a failure once the read time-out is over.
    Bytes ReadBytes(std::size_t count) const;
    std::wstring ReadString(std::size_t count) const;
    Byte ReadByte() const;

    // Drops what has arrived; what is still to be sent stays.
    void Purge() const;
    // Waits until everything written has been sent.
    void Flush() const;
    std::uint32_t BytesAvailable() const;

private:
    template <class Value>
    void ChangeSetting(Value DCB::*field, Value value, ECommError::ErrorType refusal);
    [[noreturn]] void Fail(ECommError::ErrorType error) const;
    void VerifyOpen() const;
    void VerifyClosed() const;

    bool FCommOpen = false;
    std::wstring FPortName = LR"(\\.\COM1)";
    DCB FDcb;
    Handle FHCom;
    std::uint32_t FReadTimeOut;
    std::uint32_t FWriteTimeOut;
};

} // namespace tovex
