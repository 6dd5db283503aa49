#include "integrations/monitoring/output_streams.h"

#include "foundation/log_file.h"
#include "platform/numbers.h"
#include "platform/socket.h"
#include "platform/win32.h"

namespace tovex
{
namespace
{

// Nothing when the text is no port number: then no connection can be made, which is no error of the caller's.
std::optional<int> PortOf(const std::wstring& port)
{
    const std::optional<std::int64_t> number = TryStrToInt64(port);
    if (!number || *number < 1 || *number > 65535)
        return std::nullopt;
    return static_cast<int>(*number);
}

} // namespace

TTCPOutputStream::TTCPOutputStream(std::wstring host, std::wstring port)
    : FHost(std::move(host)), FPort(std::move(port))
{
}

TTCPOutputStream::~TTCPOutputStream() = default;

void TTCPOutputStream::Open()
{
    {
        const std::scoped_lock lock(FLock);
        FAttemptWanted = true;
    }
    if (!FSender.joinable())
        FSender = std::jthread([this](const std::stop_token& stop) { Send(stop); });
    FChanged.notify_one();
}

void TTCPOutputStream::Close()
{
    FSender = {};
    FConnection.reset();
    const std::scoped_lock lock(FLock);
    FAttemptWanted = false;
}

void TTCPOutputStream::Write(Bytes line)
{
    {
        const std::scoped_lock lock(FLock);
        if (FBuffer.size() == MaxBufferedLines)
            FBuffer.pop_front();
        FBuffer.push_back(std::move(line));
    }
    Open();
}

std::size_t TTCPOutputStream::Buffered() const
{
    const std::scoped_lock lock(FLock);
    return FBuffer.size();
}

bool TTCPOutputStream::Connect(const std::stop_token& stop)
{
    const std::optional<int> port = PortOf(FPort);
    if (!port)
        return false;
    try
    {
        FConnection = std::make_unique<TcpSocket>(TcpSocket::Connect(FHost, *port, ConnectTimeout, stop));
        return true;
    }
    catch (const std::exception& error)
    {
        GlobalLogger().Debug(L"CashControl connect %s:%s: %s", FHost, FPort, MessageOf(error));
        return false;
    }
}

void TTCPOutputStream::Send(const std::stop_token& stop)
{
    std::unique_lock lock(FLock);
    while (!stop.stop_requested())
    {
        if (!FConnection)
        {
            if (!FChanged.wait(lock, stop, [&] { return FAttemptWanted; }))
                return;
            FAttemptWanted = false;
            lock.unlock();
            Connect(stop);
            lock.lock();
            continue;
        }
        if (!FChanged.wait(lock, stop, [&] { return !FBuffer.empty(); }))
            return;
        Bytes line = std::move(FBuffer.front());
        FBuffer.pop_front();
        lock.unlock();
        try
        {
            FConnection->Write(line, stop);
            lock.lock();
        }
        catch (const std::exception&)
        {
            // The server has gone, or has stopped reading while the stream closes: the line waits for the next
            // connection, which the next write asks for.
            FConnection.reset();
            lock.lock();
            if (FBuffer.size() < MaxBufferedLines)
                FBuffer.push_front(std::move(line));
        }
    }
}

TUDPOutputStream::TUDPOutputStream(std::wstring host, std::wstring port)
    : FHost(std::move(host)), FPort(std::move(port))
{
}

TUDPOutputStream::~TUDPOutputStream() = default;

void TUDPOutputStream::Open()
{
    if (FConnection)
        return;
    const std::optional<int> port = PortOf(FPort);
    if (!port)
        return;
    try
    {
        FConnection = std::make_unique<UdpSocket>(UdpSocket::Connect(FHost, *port));
    }
    catch (const std::exception& error)
    {
        GlobalLogger().Debug(L"CashControl UDP %s:%s: %s", FHost, FPort, MessageOf(error));
    }
}

void TUDPOutputStream::Close()
{
    FConnection.reset();
}

void TUDPOutputStream::Write(Bytes line)
{
    Open();
    if (!FConnection)
        return;
    // A datagram that cannot go is lost, as any datagram may be. But a send that reports an earlier datagram's port as
    // unreachable, as after a server was gone for a while, has not sent this one, which goes once more. Windows says
    // so with a reset, Wine with a refusal.
    for (int attempt = 1; attempt <= 2; ++attempt)
    {
        try
        {
            FConnection->Write(line);
            return;
        }
        catch (const ESocketError& error)
        {
            if (error.ErrorCode() != WSAECONNRESET && error.ErrorCode() != WSAECONNREFUSED)
                return;
        }
        catch (const std::exception&)
        {
            return;
        }
    }
}

} // namespace tovex
