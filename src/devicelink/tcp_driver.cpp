/*
 * Carries calls to a remote driver server as length-prefixed messages, one request and one reply
 * at a time. Acquire connects and has the server create its object, after which Invoke sends
 * member calls and property writes; both go through Exchange. Exchange drops the socket when
 * sending or receiving fails, so that Invoke then reports a disconnection until Acquire has run
 * again. Socket errors and cut-off replies leave as EOleSysError.
 */
#include "devicelink/tcp_driver.h"

#include "devicelink/ip_address.h"
#include "foundation/host.h"
#include "platform/code_page.h"

#include <algorithm>

namespace tovex
{
namespace
{

// The numbers 0, 1 and 2 go over the wire as the first byte of a request, so their order must
// stay.
enum Operation : Byte
{
    CreateObject,
    CallMember,
    WriteProperty,
};

constexpr std::size_t LengthSize = 4;
constexpr std::size_t LongestMessage = 0x10'0000;

// What the server may take on top of the device's own time, for its retries and for the network.
constexpr int AnswerMargin = 30'000;

struct Reply
{
    HRESULT Status = S_OK;
    Variant Result; // after a failure, its description
    std::vector<Variant> Arguments;
};

void WriteText(ByteWriter& writer, std::wstring_view text)
{
    const Bytes data = Encode(text, Encoding::Utf8);
    writer.WriteDWord(data.size()).WriteBytes(data);
}

// The arguments are all integers and texts.
Bytes EncodeRequest(Byte operation, const ServerCall& call)
{
    ByteWriter body;
    WriteText(body.WriteByte(operation), call.Member);
    for (const Variant& argument : call.Arguments)
    {
        body.WriteByte(argument.vt);
        if (argument.vt == VT_BSTR)
            WriteText(body, BstrView(argument.bstrVal));
        else
            body.WriteDWord(argument.lVal);
    }
    return ByteWriter().WriteDWord(body.Size()).WriteBytes(body.Data()).Take();
}

Variant ReadValue(ByteReader& reader)
{
    switch (reader.ReadByte())
    {
    case VT_EMPTY:
        return {};
    case VT_I4:
    case VT_UI4:
        // Both kinds come out signed: an unsigned 0xFFFFFFFF becomes -1.
        return static_cast<std::int32_t>(reader.ReadDWord());
    case VT_BSTR:
        return Decode(reader.ReadBytes(reader.ReadDWord()), Encoding::Utf8);
    default:
        throw EOleSysError(RPC_E_INVALID_DATAPACKET);
    }
}

// The full time-out covers the wait for the length; once that is there, the body gets only
// AnswerMargin. The length is checked before the body is read, so a wild number cannot ask for a
// huge block.
Reply ReadReply(TcpSocket& socket, int timeout, std::size_t argumentCount)
{
    const std::size_t length = ByteReader(socket.Read(LengthSize, timeout)).ReadDWord();
    if (length > LongestMessage)
        throw EOleSysError(RPC_E_INVALID_DATAPACKET);
    const Bytes body = socket.Read(length, AnswerMargin);

    ByteReader reader(body);
    // Braces evaluate from left to right, which keeps the status ahead of the result as on the
    // wire. The arguments follow only after a success, as many as were sent.
    Reply reply{static_cast<HRESULT>(reader.ReadDWord()), ReadValue(reader)};
    while (SUCCEEDED(reply.Status) && reply.Arguments.size() < argumentCount)
        reply.Arguments.push_back(ReadValue(reader));
    return reply;
}

// Call it in a catch block. To the engine, trouble with the server is an automation error whichever way leads there.
[[noreturn]] void RaiseAsAutomationError()
try
{
    throw;
}
catch (const ESocketError& error)
{
    // A refused connection, 10061, becomes 0x8007274D. Exceptions without a handler here,
    // EOleSysError among them, pass unchanged.
    throw EOleSysError(HRESULT_FROM_WIN32(error.ErrorCode()), error.Message());
}
catch (const EEndOfData&)
{
    throw EOleSysError(RPC_E_INVALID_DATAPACKET);
}

} // namespace

std::wstring TTCPDriver::GetPortName()
{
    return Format(L"TCP:%s:%d %s", FParams.IPAddress, FParams.TCPPort, TRemoteDriver::GetPortName());
}

void TTCPDriver::Acquire()
try
{
    FLogger.Debug(L"Connect");
    const std::wstring host = FParams.UseIPAddress || !FParams.ComputerName.empty() ? FParams.GetHost() : GetCompName();
    // An IPv6 address picks that protocol; names and all else go over IPv4.
    FSocket = TcpSocket::Connect(host, FParams.TCPPort, NoTimeout, {}, StrToIPv6(host) ? IpVersion::V6 : IpVersion::V4);
    ServerCall create{GuidToString(CLSID_Harvel)};
    Exchange(CreateObject, create);
}
catch (...)
{
    RaiseAsAutomationError();
}

void TTCPDriver::Release()
{
    FLogger.Debug(L"Disconnect");
    FSocket.reset();
}

bool TTCPDriver::Connected()
{
    try
    {
        // A server that speaks unasked is out of step.
        if (FSocket && !FSocket->WaitForData(0))
            return true;
    }
    catch (const ESocketError& error)
    {
        FLogger.Error(L"Connected", error);
    }
    FSocket.reset();
    return false;
}

Variant TTCPDriver::Invoke(ServerCall& call)
{
    if (!FSocket)
        throw EOleSysError(RPC_E_DISCONNECTED);
    return Exchange(call.Passing == ServerCall::Form::PropertyWrite ? WriteProperty : CallMember, call);
}

Variant TTCPDriver::Exchange(Byte operation, ServerCall& call)
{
    Reply reply;
    try
    {
        FSocket->Write(EncodeRequest(operation, call));
        // A device time of 5000 gives 35000 and a negative one 30000. The upper bound keeps the
        // sum within INT_MAX.
        const int timeout = std::clamp(call.DeviceTimeout, 0, INT_MAX - AnswerMargin) + AnswerMargin;
        reply = ReadReply(*FSocket, timeout, call.Arguments.size());
    }
    catch (...)
    {
        // A reply that came late would be taken for that of the next call.
        FSocket.reset();
        RaiseAsAutomationError();
    }

    // The reply has been read whole, so the socket stays usable after a failure that the server
    // reports. The caller's arguments are then left as they were.
    if (FAILED(reply.Status))
        throw EOleSysError(reply.Status, reply.Result.AsText());
    call.Arguments = std::move(reply.Arguments);
    return std::move(reply.Result);
}

} // namespace tovex
