#include "devicelink/serial_port.h"

#include <algorithm>
#include <utility>

namespace tovex
{
namespace
{

using ErrorType = ECommError::ErrorType;

// The length of the control block as the system has always known it.
constexpr DWORD ControlBlockSize = 28;
constexpr DWORD InputQueueSize = 32768;
constexpr DWORD OutputQueueSize = 9216;

// What the port has been told, and nothing that it was not: no limits or special characters of flow control.
DCB LineSettings(const DCB& stored)
{
    DCB block = stored;
    block.DCBlength = ControlBlockSize;
    block.wReserved = block.wReserved1 = 0;
    block.XonLim = block.XoffLim = 0;
    block.XonChar = block.XoffChar = block.ErrorChar = block.EofChar = block.EvtChar = 0;
    return block;
}

DCB DefaultLineSettings()
{
    DCB block{};
    block.DCBlength = ControlBlockSize;
    block.BaudRate = CBR_115200;
    block.ByteSize = 8;
    block.Parity = NOPARITY;
    block.StopBits = ONESTOPBIT;
    block.fBinary = TRUE;
    return block;
}

} // namespace

TSerialPort::TSerialPort(std::uint32_t readTimeout, std::uint32_t writeTimeout)
    : FDcb(DefaultLineSettings()), FReadTimeOut(readTimeout), FWriteTimeOut(writeTimeout)
{
}

void TSerialPort::Open()
{
    if (FCommOpen)
        return;
    Handle handle(CreateFileW(FPortName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!handle)
        Fail(ErrorType::OpenError);

    // The reason is taken before the handle goes, lest closing it overwrite the system's last error.
    const auto refuse = [&](ErrorType error) {
        const ECommError failure(error, FPortName);
        handle.Close();
        throw failure;
    };
    DCB block = LineSettings(FDcb);
    if (!SetCommState(handle.Get(), &block))
        refuse(ErrorType::SetCommState);
    if (!SetupComm(handle.Get(), InputQueueSize, OutputQueueSize))
        refuse(ErrorType::SetupComm);
    // No interval limit: a read waits for all its bytes at most the read time-out, whatever their number.
    COMMTIMEOUTS timeouts{.ReadTotalTimeoutConstant = FReadTimeOut, .WriteTotalTimeoutConstant = FWriteTimeOut};
    if (!SetCommTimeouts(handle.Get(), &timeouts))
        refuse(ErrorType::SetCommTimeouts);

    FHCom = std::move(handle);
    FCommOpen = true;
}

void TSerialPort::Close()
{
    if (!FCommOpen)
        return;
    FHCom.Close();
    FCommOpen = false;
}

void TSerialPort::SetPortName(std::wstring name)
{
    VerifyClosed();
    FPortName = std::move(name);
}

template <class Value>
void TSerialPort::ChangeSetting(Value DCB::*field, Value value, ErrorType refusal)
{
    const Value old = std::exchange(FDcb.*field, value);
    if (FCommOpen && !SetCommState(FHCom.Get(), &FDcb))
    {
        const ECommError failure(refusal, FPortName);
        FDcb.*field = old;
        throw failure;
    }
}

void TSerialPort::SetBaudRate(std::uint32_t value)
{
    ChangeSetting<DWORD>(&DCB::BaudRate, value, ErrorType::BadBaudRate);
}

void TSerialPort::SetParity(Byte value)
{
    ChangeSetting<BYTE>(&DCB::Parity, value, ErrorType::BadParity);
}

void TSerialPort::SetByteSize(Byte value)
{
    ChangeSetting<BYTE>(&DCB::ByteSize, value, ErrorType::BadByteSize);
}

void TSerialPort::SetStopBits(Byte value)
{
    ChangeSetting<BYTE>(&DCB::StopBits, value, ErrorType::BadStopBits);
}

void TSerialPort::SetCommDCBProperties(const DCB& block)
{
    DCB applied = block;
    if (FCommOpen && !SetCommState(FHCom.Get(), &applied))
        Fail(ErrorType::SetCommState);
    FDcb = block;
}

COMMPROP TSerialPort::GetCommProp() const
{
    VerifyOpen();
    COMMPROP properties{};
    if (!GetCommProperties(FHCom.Get(), &properties))
        properties = {};
    return properties;
}

void TSerialPort::SetRTS(RTSMode mode)
{
    FDcb.fRtsControl = static_cast<DWORD>(mode);
    if (FCommOpen && !SetCommState(FHCom.Get(), &FDcb))
        Fail(ErrorType::WriteError);
}

void TSerialPort::WriteBuffer(ByteView data) const
{
    VerifyOpen();
    if (data.empty())
        return;
    DWORD written = 0;
    if (!WriteFile(FHCom.Get(), data.data(), static_cast<DWORD>(data.size()), &written, nullptr))
        Fail(ErrorType::WriteError);
    // The write time-out ran out with part of the data unsent.
    if (written < data.size())
    {
        SetLastError(ERROR_TIMEOUT);
        Fail(ErrorType::WriteError);
    }
}

void TSerialPort::WriteString(std::wstring_view text) const
{
    Bytes data(text.size());
    std::ranges::transform(text, data.begin(), [](wchar_t c) { return static_cast<Byte>(c < 0x80 ? c : L'?'); });
    WriteBuffer(data);
}

void TSerialPort::PutByte(Byte value) const
{
    WriteBuffer(ByteView(&value, 1));
}

Bytes TSerialPort::ReadBytes(std::size_t count) const
{
    VerifyOpen();
    Bytes data(count);
    DWORD received = 0;
    if (!ReadFile(FHCom.Get(), data.data(), static_cast<DWORD>(count), &received, nullptr))
        Fail(ErrorType::ReadError);
    if (received < count)
    {
        SetLastError(ERROR_TIMEOUT);
        Fail(ErrorType::ReadError);
    }
    return data;
}

std::wstring TSerialPort::ReadString(std::size_t count) const
{
    const Bytes data = ReadBytes(count);
    std::wstring text(data.size(), L'\0');
    std::ranges::transform(data, text.begin(), [](Byte b) { return b < 0x80 ? static_cast<wchar_t>(b) : L'?'; });
    return text;
}

Byte TSerialPort::ReadByte() const
{
    return ReadBytes(1).front();
}

void TSerialPort::Purge() const
{
    VerifyOpen();
    if (!PurgeComm(FHCom.Get(), PURGE_RXCLEAR))
        Fail(ErrorType::PurgeComm);
}

void TSerialPort::Flush() const
{
    VerifyOpen();
    if (!FlushFileBuffers(FHCom.Get()))
        Fail(ErrorType::FlushFileBuffers);
}

std::uint32_t TSerialPort::BytesAvailable() const
{
    VerifyOpen();
    DWORD errors = 0;
    COMSTAT status{};
    if (!ClearCommError(FHCom.Get(), &errors, &status))
        Fail(ErrorType::ClearCommError);
    return status.cbInQue;
}

void TSerialPort::Fail(ErrorType error) const
{
    throw ECommError(error, FPortName);
}

void TSerialPort::VerifyOpen() const
{
    if (!FCommOpen)
        Fail(ErrorType::PortNotOpen);
}

void TSerialPort::VerifyClosed() const
{
    if (FCommOpen)
        Fail(ErrorType::PortAlreadyOpen);
}

} // namespace tovex
