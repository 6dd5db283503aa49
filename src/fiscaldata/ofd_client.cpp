#include "fiscaldata/ofd_client.h"

#include "foundation/log_file.h"
#include "platform/socket.h"

#include <algorithm>

namespace tovex
{
namespace
{

constexpr int ConnectTimeout = 5000;
constexpr int ShortestTimeout = 10; // to a socket, a negative time-out would mean "for ever"
constexpr std::size_t SessionHeaderSize = 30;
constexpr std::size_t BodyLengthOffset = 24;
constexpr int PortMask = 0xFFFF; // a setting beyond the port numbers wraps into them

void Write(TcpSocket& socket, ByteView message)
try
{
    socket.Write(message);
}
catch (const ESocketError& error)
{
    GlobalLogger().Debug(L"Write Error: %s", error.Message());
    throw;
}

Bytes Read(TcpSocket& socket, std::size_t count, int timeout, const std::stop_token& stop)
{
    if (count > 0 && !socket.WaitForData(timeout, stop))
        throw Exception(L"No answer from server");
    return socket.Read(count, timeout, stop);
}

Bytes ReadAnswer(TcpSocket& socket, int timeout, const std::stop_token& stop)
{
    Bytes answer = Read(socket, SessionHeaderSize, timeout, stop);
    const std::size_t bodyLength = ByteReader(Slice(answer, BodyLengthOffset)).ReadWord();
    Append(answer, Read(socket, bodyLength, timeout, stop));
    return answer;
}

} // namespace

Bytes TOFDClient::SendData(ByteView message, const std::stop_token& stop) const
try
{
    GlobalLogger().Debug(L"SendData %s: %d", Server, Port);
    TcpSocket socket = TcpSocket::Connect(Server, Port & PortMask, ConnectTimeout, stop);
    Write(socket, message);
    Bytes answer = ReadAnswer(socket, std::max(Timeout, ShortestTimeout), stop);
    GlobalLogger().Debug(L"OFD recv: %s", answer);
    return answer;
}
catch (const ESocketCancelled&)
{
    throw Exception(L"TCP transer cancelled");
}

} // namespace tovex
