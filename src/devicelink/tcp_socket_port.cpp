/*
 * Turns a socket, with or without TLS, into a byte port with its own input buffer. Receive appends
 * what arrives to FInput, and FPosition marks the first byte not yet handed out. ReadChar and Read
 * wait through WaitForInput and then move FPosition, while GetOpened and Purge first take in
 * whatever is pending. The parameters are held by reference and must outlive the port.
 */
#include "devicelink/tcp_socket_port.h"

#include "devicelink/ip_address.h"
#include "foundation/driver_error.h"
#include "foundation/log_file.h"
#include "platform/win32.h"

#include <algorithm>

namespace tovex
{
namespace
{

// A peer that never stops talking must not keep a look at the pending input from ending.
constexpr std::size_t MaxPendingInput = 0x20000;

} // namespace

void TTCPSocketPort::Open()
{
    if (GetOpened())
        return;
    for (int attempt = 1;; ++attempt)
    {
        try
        {
            return Connect();
        }
        catch (const Exception& error)
        {
            Disconnect();
            // Compared after the failure, so at least one attempt is made: a count of 3 gives
            // three attempts, 0 gives one.
            if (attempt >= FParams.CommandRetryCount)
            {
                GlobalLogger().Debug(L"Error %s", error.Message());
                RaiseError(DriverCode::NoConnection);
            }
            GlobalLogger().Error(L"Open: %s", error.Message());
            GlobalLogger().Debug(L"Repeat connect: %d/%d", attempt, FParams.CommandRetryCount);
        }
    }
}

void TTCPSocketPort::Connect()
{
    const std::wstring& host = FParams.GetHost();
    const bool secure = FParams.TLSMode != 0;
    GlobalLogger().Debug(L"TTCPSocketPort.Open: %s%s:%d %d", secure ? L"[TLS] " : L"", host, FParams.TCPPort,
                         FParams.Timeout);
    // Must come before the TLS handshake, which waits with FReadTimeout.
    SetCmdTimeout(FParams.Timeout);
    // Without a time-out of ours, the system's own holds.
    const int timeout = FParams.Timeout > 0 ? FParams.Timeout : NoTimeout;
    FSocket = TcpSocket::Connect(host, FParams.TCPPort, timeout, {}, StrToIPv6(host) ? IpVersion::V6 : IpVersion::V4);
    if (secure)
        FTls.emplace(*FSocket, host, FReadTimeout);
}

void TTCPSocketPort::Close()
{
    GlobalLogger().Debug(L"Close socket");
    Disconnect();
}

void TTCPSocketPort::Disconnect()
{
    // The TLS channel holds a reference to the socket, so it goes first. Emptying the buffer keeps
    // bytes of this connection from being read as answers on the next one.
    FTls.reset();
    FSocket.reset();
    FInput.clear();
    FPosition = 0;
}

bool TTCPSocketPort::GetOpened()
{
    GlobalLogger().Debug(L"Check for socket opened");
    if (!FSocket)
        return false;
    try
    {
        // Reading is what brings a broken connection to light. Bytes that arrive here stay in
        // FInput for the next read.
        ReceivePending();
        return true;
    }
    catch (const Exception& error)
    {
        GlobalLogger().Error(L"Error checking socket opened: %s", error.Message());
        GlobalLogger().Debug(L"Closing socket due error");
        Close();
        return false;
    }
}

void TTCPSocketPort::Purge()
{
    GlobalLogger().Debug(L"Purge");
    try
    {
        ReceivePending();
    }
    catch (const Exception&)
    {
        GlobalLogger().Error(L"ioctl error");
    }
    for (const Byte byte : Unread())
        GlobalLogger().Debug(L"Purge read %.2x", byte);
    // Only marks the bytes as read; the next Receive removes them.
    FPosition = FInput.size();
}

void TTCPSocketPort::Write(ByteView data)
{
    try
    {
        if (FTls)
            FTls->Write(data);
        else
            Socket().Write(data);
    }
    catch (const Exception& error)
    {
        GlobalLogger().Debug(L"Error %s", error.Message());
        RaiseError(DriverCode::NoConnection);
    }
}

void TTCPSocketPort::SetCmdTimeout(int timeout)
{
    FReadTimeout = std::max(timeout, 0);
}

// Unlike Read, a failure here leaves the connection open and gives no value, so the caller may try
// again.
std::optional<Byte> TTCPSocketPort::ReadChar()
{
    try
    {
        WaitForInput(1);
        return FInput[FPosition++];
    }
    catch (const Exception& error)
    {
        GlobalLogger().Debug(L"Error reading byte from socket: %s", error.Message());
        return std::nullopt;
    }
}

Bytes TTCPSocketPort::Read(std::size_t count)
{
    try
    {
        WaitForInput(count);
    }
    catch (const Exception& error)
    {
        GlobalLogger().Debug(L"Error %s", error.Message());
        Close();
        RaiseError(DriverCode::NoConnection);
    }
    // A copy, since the next Receive shifts the buffer under the view.
    Bytes data = ToBytes(Unread().first(count));
    FPosition += count;
    return data;
}

TcpSocket& TTCPSocketPort::Socket()
{
    if (!FSocket)
        throw ESocketError(WSAENOTCONN);
    return *FSocket;
}

bool TTCPSocketPort::Receive(int timeout)
{
    // Read before the buffer is touched, so an exception leaves it intact. With 10 bytes held, 4
    // of them consumed, and 3 arriving, the buffer ends with 6 + 3 = 9 and FPosition 0.
    const Bytes data = FTls ? FTls->ReadSome(timeout) : Socket().ReadSome(timeout);
    FInput.erase(FInput.begin(), FInput.begin() + std::exchange(FPosition, 0));
    Append(FInput, data);
    return !data.empty();
}

void TTCPSocketPort::ReceivePending()
{
    // The limit is checked before each receipt, so the last one may carry the buffer past it.
    while (Unread().size() < MaxPendingInput && Receive(0))
        continue;
}

// The time-out starts anew with each receipt: ten bytes that come singly may take nearly ten times
// as long. Bytes received before a time-out stay in the buffer.
void TTCPSocketPort::WaitForInput(std::size_t count)
{
    while (Unread().size() < count)
        if (!Receive(FReadTimeout))
            throw ESocketError(WSAETIMEDOUT);
}

} // namespace tovex
