// A TCP connection to a device, plain or under TLS, as a byte port.
#pragma once

#include "devicelink/byte_port.h"
#include "devicelink/connection_params.h"
#include "devicelink/tls_channel.h"

namespace tovex
{

class TTCPSocketPort : public ISerialPort
{
public:
    explicit TTCPSocketPort(const TConnectionParams& params) : FParams(params) {}
    ~TTCPSocketPort() override { Close(); }

    void Open() override;
    void Close() override;
    // Also notices that the device has hung up.
    bool GetOpened() override;

    void Purge() override;
    void Write(ByteView data) override;

    void SetCmdTimeout(int timeout) override;
    std::optional<Byte> ReadChar() override;
    // A failure closes the connection, since the rest of the bytes might come later.
    Bytes Read(std::size_t count) override;
    // The time-out of SetCmdTimeout holds instead, for each pause.
    Bytes ReadEx(std::size_t count, int /*timeout*/) override { return Read(count); }

private:
    void Connect();
    void Disconnect();
    TcpSocket& Socket();
    bool Receive(int timeout);
    void ReceivePending();
    void WaitForInput(std::size_t count);
    ByteView Unread() const { return ByteView(FInput).subspan(FPosition); }

    const TConnectionParams& FParams;
    std::optional<TcpSocket> FSocket;
    std::optional<TlsChannel> FTls;
    Bytes FInput;
    std::size_t FPosition = 0;
    int FReadTimeout = 0;
};

} // namespace tovex
