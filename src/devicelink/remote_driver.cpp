#include "devicelink/remote_driver.h"

#include "devicelink/printer_protocol.h"
#include "foundation/byte_text.h"
#include "foundation/common_texts.h"
#include "foundation/driver_error.h"
#include "foundation/exchange_params.h"
#include "foundation/host.h"

namespace tovex
{
namespace
{

// An odd digit at the end is dropped.
Bytes DecodeData(std::wstring_view text)
{
    text.remove_suffix(text.size() % 2);
    if (text.find_first_not_of(L"0123456789ABCDEFabcdef") != text.npos)
        throw Exception(GetRes(L"Неверный формат данных"));
    return HexToStr(text);
}

Variant ProcessId()
{
    Variant id;
    id.vt = VT_UI4;
    id.ulVal = GetCurrentProcessId();
    return id;
}

} // namespace

void TRemoteDriver::Connect()
{
    if (Connected())
        return;
    FPortOpened = false;
    try
    {
        Acquire();
        Check(FollowUp({L"Connect", {ProcessId(), GetAppName(), GetCompName()}, ServerCall::Form::ByValue}));
    }
    catch (...)
    {
        // A client that the server has refused must not count as connected.
        Release();
        throw;
    }
}

void TRemoteDriver::Disconnect()
{
    Release();
}

std::wstring TRemoteDriver::ServerVersion()
{
    return Connected() ? Call({L"FileVersion"}).AsText() : GetRes(ServerVersionUnavailable);
}

void TRemoteDriver::OpenPort()
{
    Call({L"ProtocolType", {FParams.ProtocolType}, ServerCall::Form::PropertyWrite});
    Check(Call({L"OpenPort", {FParams.ComNumber, FParams.BaudRate, FParams.Timeout}}));
    FPortOpened = true;
}

void TRemoteDriver::ClosePort()
{
    FPortOpened = false;
    if (Connected())
        Call({L"ClosePort"});
}

std::wstring TRemoteDriver::GetPortName()
{
    return Format(L"COM%d:%s", FParams.ComNumber, BaudRateToStr(FParams.BaudRate));
}

void TRemoteDriver::Send(TCommandRec& command)
{
    const ByteView loggable = LoggablePart(command.Command);
    FLogger.WriteTxData(loggable);
    FLogger.Debug(L"-> (%s)", StrToHex2(loggable));

    ServerCall send{.Member = L"SendData",
                    .Arguments = {command.Timeout, StrToHex2(command.Command), 0},
                    .DeviceTimeout = command.Timeout};
    Connect();
    const std::wstring answer = Invoke(send).AsText();
    FLogger.Debug(L"<- (%s)", answer);

    command.Answer = DecodeData(answer);
    command.RxData = DecodeData(FollowUp({L"RawAnswer"}).AsText());
    command.TxData = DecodeData(FollowUp({L"RawTxData"}).AsText());
    FLogger.WriteRxData(command.RxData);
    Check(send.Arguments.back());
    // The server has no other answer to give, and this one would be decoded as the command's.
    if (!IsAnswerTo(command, command.Answer))
    {
        FLogger.Error(L"Answer of another command dropped: %s", answer);
        RaiseError(DriverCode::NoConnection);
    }
}

std::size_t TRemoteDriver::GetMaxCommandLength() const
{
    return MaxCommandLength(FParams.ProtocolType);
}

void TRemoteDriver::OpenCheck(int comNumber, int password)
{
    Call({L"OpenCheck", {comNumber, password}});
}

void TRemoteDriver::CloseCheck(int comNumber)
{
    Call({L"CloseCheck", {comNumber}});
}

void TRemoteDriver::LockPort()
{
    Check(Call({L"LockPort", {FParams.ComNumber}}));
    FPortLocked = true;
}

void TRemoteDriver::Unlock(ServerCall call)
{
    Check(Call(std::move(call)));
    FPortLocked = false;
}

Variant TRemoteDriver::Call(ServerCall call)
{
    Connect();
    return Invoke(call);
}

void TRemoteDriver::Check(const Variant& resultCode)
{
    if (const int code = resultCode.AsInteger(); code != DriverCode::Success)
        RaiseError(code, FollowUp({L"ResultDescription"}).AsText());
}

} // namespace tovex
