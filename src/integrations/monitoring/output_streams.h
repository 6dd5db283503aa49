// The two ways by which the monitoring feed's lines reach the server: a TCP connection or UDP datagrams.
//
// Neither reports a network failure: the feed must never hold up the till, and the server is only a watcher.
#pragma once

#include "platform/bytes.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace tovex
{

class TcpSocket;
class UdpSocket;

class IOutputStream
{
public:
    virtual ~IOutputStream() = default;

    virtual void Open() = 0;
    virtual void Close() = 0;
    // One line, with its line end.
    virtual void Write(Bytes line) = 0;
};

// Connects and sends on a thread of its own, so that a server that is down or slow costs the caller nothing. Until
// a connection stands, the lines wait in order; only the latest ones are kept. A failed attempt is made again at the
// next write.
class TTCPOutputStream final : public IOutputStream
{
public:
    static constexpr std::size_t MaxBufferedLines = 1000;
    static constexpr int ConnectTimeout = 5000; // ms

    TTCPOutputStream(std::wstring host, std::wstring port);
    ~TTCPOutputStream() override;

    void Open() override;
    // Ends the connection; the lines not yet sent stay for the next one.
    void Close() override;
    void Write(Bytes line) override;

    // The lines waiting for a connection.
    std::size_t Buffered() const;

private:
    void Send(const std::stop_token& stop);
    bool Connect(const std::stop_token& stop);

    const std::wstring FHost;
    const std::wstring FPort;
    mutable std::mutex FLock;
    std::condition_variable_any FChanged;
    std::deque<Bytes> FBuffer;
    bool FAttemptWanted = false;
    std::unique_ptr<TcpSocket> FConnection; // touched only by the sending thread
    std::jthread FSender;
};

// One datagram per line; nothing is kept.
class TUDPOutputStream final : public IOutputStream
{
public:
    TUDPOutputStream(std::wstring host, std::wstring port);
    ~TUDPOutputStream() override;

    void Open() override;
    void Close() override;
    void Write(Bytes line) override;

private:
    const std::wstring FHost;
    const std::wstring FPort;
    std::unique_ptr<UdpSocket> FConnection;
};

} // namespace tovex
