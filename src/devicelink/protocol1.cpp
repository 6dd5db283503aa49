#include "devicelink/protocol1.h"

#include "foundation/byte_text.h"
#include "foundation/driver_error.h"
#include "foundation/logger.h"
#include "platform/clock.h"
#include "platform/scope.h"

#include <algorithm>
#include <numeric>

namespace tovex
{
namespace
{

constexpr TLogger Logger(L"TPrinterProtocol");

constexpr Byte Stx = 0x02;
constexpr Byte Enq = 0x05;
constexpr Byte Ack = 0x06;
constexpr Byte Nak = 0x15;
// What some devices put on the line when they wake.
constexpr Byte IdleByte = 0xFF;

constexpr int MaxBytesBeforeAck = 3;
constexpr int PlainSwitchTimeout = 500;

// A line counts as quiet after this silence, and as jammed when there is none for longer than any frame lasts.
constexpr int QuietTime = 100;
constexpr int JamTime = 3000;

// The dump of this one unit of the device is never handed on: its data are replaced.
constexpr Byte SecretUnit = 0x05;
constexpr std::size_t DumpUnitOffset = 2;
constexpr std::size_t DumpHeaderSize = 5;
constexpr std::size_t DumpBlockSize = 32;

Byte CheckByte(ByteView data)
{
    return std::accumulate(data.begin(), data.end(), static_cast<Byte>(data.size()), std::bit_xor<Byte>());
}

bool IsSecretDump(ByteView answer)
{
    return answer.size() > DumpUnitOffset && answer[DumpUnitOffset] == SecretUnit;
}

Bytes MaskedDump(ByteView answer)
{
    return ByteWriter().WriteFixed(Slice(answer, 0, DumpHeaderSize), DumpHeaderSize + DumpBlockSize, 0xFF).Take();
}

} // namespace

TPrinterProtocol::TPrinterProtocol(ISerialPort& port, TConnectionParams& params) : FPort(port), FParams(params)
{
    FParams.ENQSent = false;
}

Bytes TPrinterProtocol::Encode(ByteView data) const
{
    if (FPlainTransferMode)
        return ByteWriter().WriteByte(data.size()).WriteBytes(data).Take();
    return ByteWriter().WriteByte(Stx).WriteByte(data.size()).WriteBytes(data).WriteByte(CheckByte(data)).Take();
}

void TPrinterProtocol::Send(TCommandRec& command)
{
    CheckCommandLength(command.Command, ProtocolTypes::Standard);
    try
    {
        SwitchToPlainTransfer();
        Exchange(command);
    }
    catch (...)
    {
        FParams.ENQSent = false;
        // The device's end stays plain for as long as the connection lasts, and would misread a handshake.
        if (std::exchange(FPlainTransferMode, false))
            FPort.Close();
        throw;
    }
}

void TPrinterProtocol::SwitchToPlainTransfer()
{
    if (!FParams.UseTCP || FParams.PlainTransferMode == 0)
        FPlainTransferMode = false;
    else if (!FPlainTransferMode)
    {
        Logger.Debug(L"Switching to plain transfer mode");
        TCommandRec command{
            .Code = Cmd::Service,
            .Command = ByteWriter().WriteBytes(CommandBytes(Cmd::PlainTransferEnable)).WriteDWord(0).Take(),
            .Timeout = PlainSwitchTimeout,
        };
        Exchange(command);
        // A device that answers with an error goes on expecting frames, and so does a connection made since the
        // switch was sent.
        FPlainTransferMode = !FReopened && (command.Answer.size() < 2 || command.Answer[1] == 0);
        if (FPlainTransferMode)
            Logger.Debug(L"Plain transfer mode enabled");
    }
}

void TPrinterProtocol::Exchange(TCommandRec& command)
{
    FPort.Purge();
    SetCmdTimeout(FParams.Timeout);
    if (!FPlainTransferMode && !PollsAreOff())
        ReadAnswer(Poll::Drain);
    if (FLineUnsettled)
        ReadBadAnswer();
    FLineUnsettled = false;

    Bytes frame = Encode(command.Command);
    const std::size_t loggable = LoggablePart(command.Command).size();
    const std::size_t headerSize = FPlainTransferMode ? 1 : 2;
    FReopened = false;
    const bool acknowledged =
        SendCommand(frame, loggable < command.Command.size() ? headerSize + loggable : frame.size());
    if (IsUnanswered(command.Command))
    {
        // Nothing would tell whether the device took a frame that it never answers.
        if (!acknowledged)
            RaiseError(DriverCode::NoConnection);
        return;
    }

    SetCmdTimeout(command.Timeout);
    FRawOutput.clear();
    const ScopedValue masking(FMaskAnswer, command.Code == Cmd::GetData);
    const ScopedValue<const TCommandRec*> awaited(FAwaited, &command);
    if (acknowledged)
        ReceiveAnswer();
    else
        AskForAnswer();
    command.Answer = std::move(FOutput);
    command.TxData = std::move(frame);
    command.RxData = std::move(FRawOutput);
}

bool TPrinterProtocol::SendCommand(ByteView frame, std::size_t loggedSize)
{
    for (int sends = 1;; ++sends)
    {
        if (!FPlainTransferMode)
            FPort.Purge();
        Logger.WriteTxData(frame.first(loggedSize));
        FPort.Write(frame);
        if (FPlainTransferMode)
            return true;

        const std::optional<Byte> reply = ReadAcknowledgement();
        if (!reply)
            return false;
        if (reply == Ack)
            return true;
        if (reply == Nak)
            ++FParams.NakCount;
        if (reply != Nak || sends >= FParams.CommandRetryCount)
        {
            FLineUnsettled = true;
            RaiseError(DriverCode::NoConnection);
        }
    }
}

std::optional<Byte> TPrinterProtocol::ReadAcknowledgement()
{
    FSkipped = Skipped::Idle;
    FHeard = false;
    for (int reads = 1;; ++reads)
    {
        if (const std::optional<Byte> reply = ReadAckChar())
        {
            // A refusal is a NAK with nothing before it but idle bytes and nothing behind it: one with more behind it
            // is part of something else, and the device may well be running the command.
            if (!IsDevicesReply(*reply))
                ReadBadAnswer();
            else if (reply == Ack || !ReadBadAnswer())
                return reply;
            return std::nullopt;
        }
        Logger.Debug(L"Repeat reading ACK");
        if (reads >= FParams.MaxAnsCount)
            break;
    }
    // Silence may have swallowed the reply, and noise may have changed it into bytes that are none.
    if (FHeard)
        ReadBadAnswer();
    return std::nullopt;
}

std::optional<Byte> TPrinterProtocol::ReadAckChar()
{
    for (int count = 0; count < MaxBytesBeforeAck; ++count)
    {
        Logger.Debug(L"ReadAckChar try");
        std::optional<Byte> byte = ReadChar();
        if (byte == IdleByte)
            byte = ReadChar();
        if (byte == Ack || byte == Nak || byte == Enq)
            return byte;
        FLineUnsettled = true;
        if (!byte)
            break;
        if (byte == Stx)
            FSkipped = Skipped::Stx;
        else if (byte != IdleByte)
            FSkipped = std::max(FSkipped, Skipped::Noise);
    }
    return std::nullopt;
}

// After an STX a control byte is one of a frame's. After other bytes a NAK or an ENQ may be what noise made of an ACK
// and an answer, which only the device, asked, can tell from its own; an ACK is still taken, since the answer read
// behind it must be the command's, and a poll follows where none comes.
bool TPrinterProtocol::IsDevicesReply(Byte control) const
{
    return control == Ack ? FSkipped != Skipped::Stx : FSkipped == Skipped::Idle;
}

void TPrinterProtocol::ReceiveAnswer()
{
    const Reception reception = ReadAnswerData();
    if (reception == Reception::Answer)
        return;
    if (FParams.MaxAnsCount <= 1)
    {
        Logger.Debug(L"No Answer. MaxAnsCount = 1");
        RaiseError(DriverCode::NoConnection);
    }

    Logger.Debug(L"No Answer. repeat");
    if (FPlainTransferMode)
    {
        if (ReadAnswerData() != Reception::Answer)
            RaiseError(DriverCode::NoConnection);
    }
    else if (reception == Reception::Damaged || reception == Reception::Foreign || !PollsAreOff())
        ReadAnswer(Poll::Fetch);
    else
        RaiseError(DriverCode::NoConnection);
}

// The device may have taken the frame, and its ACK been lost or changed on the way, its answer with it or not: a poll
// asks for what it holds, and a NAK says that it never took the frame. The frame is not sent again, which could run
// the command twice.
void TPrinterProtocol::AskForAnswer()
{
    if (PollsAreOff())
        RaiseError(DriverCode::NoConnection);
    Logger.Debug(L"No ACK. Asking for the answer");
    ReadAnswer(Poll::Fetch);
}

void TPrinterProtocol::ReadAnswer(Poll purpose)
{
    int enqCount = 0;
    int answerCount = 0;
    while (true)
    {
        WritePoll();
        FSkipped = Skipped::Idle;
        const std::optional<Byte> reply = ReadAckChar();
        // After an STX it is a late answer that is coming in, and its bytes are no reply; nor is an ENQ, or a NAK after
        // noise.
        if (FSkipped == Skipped::Stx || reply == Enq || (reply && !IsDevicesReply(*reply)))
        {
            ++enqCount;
            ReadBadAnswer();
        }
        else if (!reply)
        {
            Reconnect();
            Logger.Debug(L"EnqCount = %d", ++enqCount);
            Logger.Debug(L"MaxEnqCount = %d", FParams.MaxENQCount);
        }
        else if (reply == Ack)
        {
            Logger.Debug(L"_ Got ACK. ReadAnswerData (%d/%d)", answerCount, 4);
            if (ReadAnswerData() != Reception::Answer)
                Logger.Debug(L"No answer. Repeat answer reading");
            else if (purpose == Poll::Fetch)
                break;
            ++answerCount;
        }
        else if (purpose == Poll::Drain) // NAK: the device has nothing pending
            break;
        else if (!ReadBadAnswer()) // nor for this command, when nothing came behind the NAK
            RaiseError(DriverCode::NoConnection);
        else // what came behind it makes the NAK part of something else
            ++enqCount;

        if (enqCount > FParams.MaxENQCount || answerCount > FParams.MaxAnsCount)
            RaiseError(DriverCode::NoConnection);
        Logger.Debug(L"Repeat ENQ");
    }
    FParams.ENQSent = true;
}

// A TCP port closes itself on a read that breaks off, and the device keeps its answer for a poll on a new connection.
void TPrinterProtocol::WritePoll()
{
    try
    {
        WriteControl(Enq);
    }
    catch (const Exception&)
    {
        if (FPort.GetOpened())
            throw;
        Reconnect();
        WriteControl(Enq);
    }
}

TPrinterProtocol::Reception TPrinterProtocol::ReadAnswerData()
{
    Reception reception = Reception::Nothing;
    try
    {
        reception = ReadFrame();
    }
    catch (const Exception& error)
    {
        Logger.Error(L"ReadAnswerData: %s", error.Message());
    }
    // What is left of a garbled frame must not be taken for the reply to the next poll.
    if (reception == Reception::Noise || reception == Reception::Damaged)
        ReadBadAnswer();
    FLineUnsettled |= reception != Reception::Answer && !FPlainTransferMode;
    return reception;
}

TPrinterProtocol::Reception TPrinterProtocol::ReadFrame()
{
    const bool framed = !FPlainTransferMode;
    if (framed)
    {
        const std::optional<Byte> start = ReadChar();
        if (!start)
            return Reception::Nothing;
        FRawOutput.push_back(*start);
        if (start != Stx)
            return Reception::Noise;
    }
    const std::optional<Byte> length = ReadChar();
    if (!length)
        return Reception::Nothing;
    FRawOutput.push_back(*length);
    if (framed)
        SetCmdTimeout(FParams.Timeout);

    Bytes body = FPort.ReadEx(*length + (framed ? 1 : 0), FParams.Timeout);
    FOutput.assign(body.begin(), body.begin() + *length);
    const bool intact = !framed || body.back() == CheckByte(FOutput);
    if (FMaskAnswer && IsSecretDump(FOutput))
    {
        FOutput = MaskedDump(FOutput);
        body = ByteWriter().WriteBytes(FOutput).WriteByte(CheckByte(FOutput)).Take();
    }
    Logger.WriteRxData(body);
    Append(FRawOutput, body);

    // Refused like a damaged one, another command's answer leaves the device to repeat its own on the next poll.
    const bool foreign = intact && FAwaited && !IsAnswerTo(*FAwaited, FOutput);
    if (foreign)
        Logger.Error(L"Answer of another command dropped: %s", StrToHex(FOutput));
    if (framed)
        WriteControl(intact && !foreign ? Ack : Nak);
    if (!intact)
        return Reception::Damaged;
    return foreign ? Reception::Foreign : Reception::Answer;
}

// Drops bytes until the line is quiet, and tells whether there were any.
bool TPrinterProtocol::ReadBadAnswer()
{
    Logger.Debug(L"ReadBadAnswer");
    SetCmdTimeout(QuietTime);
    const Deadline jam(JamTime);
    bool dropped = false;
    while (FPort.ReadChar())
    {
        dropped = true;
        if (jam.Expired())
            RaiseError(DriverCode::NoConnection);
    }
    SetCmdTimeout(FParams.Timeout);
    return dropped;
}

void TPrinterProtocol::Reconnect()
{
    Logger.Debug(L"Reconnect");
    FReopened = true;
    try
    {
        FPort.Close();
        FPort.Open();
        SetCmdTimeout(FParams.Timeout);
    }
    catch (const Exception& error)
    {
        Logger.Error(L"Reconnect: Port opening error: %s", error.Message());
    }
}

std::optional<Byte> TPrinterProtocol::ReadChar()
{
    const std::optional<Byte> byte = FPort.ReadChar();
    FHeard |= byte.has_value();
    Logger.WriteRxData(byte ? ByteView(&*byte, 1) : ByteView());
    return byte;
}

void TPrinterProtocol::WriteControl(Byte control)
{
    const ByteView data(&control, 1);
    Logger.WriteTxData(data);
    FPort.Write(data);
}

void TPrinterProtocol::SetCmdTimeout(int timeout)
{
    Logger.Debug(L"SetCmdTimeout: %d", timeout);
    FPort.SetCmdTimeout(timeout);
}

} // namespace tovex
