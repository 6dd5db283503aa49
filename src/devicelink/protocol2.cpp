#include "devicelink/protocol2.h"

#include "foundation/byte_text.h"
#include "foundation/driver_error.h"
#include "foundation/logger.h"
#include "foundation/translation.h"
#include "platform/clock.h"

#include <algorithm>

namespace tovex
{
namespace
{

constexpr TLogger Logger(L"TPrinterProtocol2");

constexpr Byte Start = 0x8F;
constexpr Byte Escape = 0x9F;
constexpr Byte EscapedStart = 0x81;
constexpr Byte EscapedEscape = 0x83;

constexpr std::size_t NumberSize = 2;
constexpr std::size_t HeaderSize = 2 + NumberSize;

// CRC-16/CCITT-FALSE.
std::uint16_t GetCRC(ByteView data)
{
    std::uint16_t crc = 0xFFFF;
    for (const Byte byte : data)
    {
        crc = (crc >> 8 | crc << 8) ^ byte;
        crc ^= (crc & 0xFF) >> 4;
        crc ^= crc << 12;
        crc ^= (crc & 0xFF) << 5;
    }
    return crc;
}

// What the CRC covers.
Bytes Content(std::uint16_t number, ByteView data)
{
    return ByteWriter().WriteWord(NumberSize + data.size()).WriteWord(number).WriteBytes(data).Take();
}

Bytes StuffedFrame(ByteView content)
{
    Bytes frame{Start};
    for (const Byte byte : content)
    {
        if (byte == Start || byte == Escape)
            frame.insert(frame.end(), {Escape, byte == Start ? EscapedStart : EscapedEscape});
        else
            frame.push_back(byte);
    }
    return frame;
}

std::optional<Byte> Unescaped(Byte partner)
{
    if (partner == EscapedStart)
        return Start;
    if (partner == EscapedEscape)
        return Escape;
    return std::nullopt;
}

Byte UnescapeOrFail(Byte partner)
{
    const std::optional<Byte> byte = Unescaped(partner);
    if (!byte)
        RaiseError(DriverCode::NoConnection);
    return *byte;
}

} // namespace

Bytes TPrinterProtocol2::Encode(ByteView data) const
{
    const Bytes content = data.empty() ? Bytes{0, 0} : Content(FFrameNumber, data);
    return StuffedFrame(ByteWriter().WriteBytes(content).WriteWord(GetCRC(content)).Data());
}

void TPrinterProtocol2::Send(TCommandRec& command)
{
    CheckCommandLength(command.Command, ProtocolTypes::Numbered);
    try
    {
        Exchange(command);
    }
    catch (...)
    {
        // The device may have used up the number, and would answer the next command with this one's answer.
        FSynchronized = false;
        throw;
    }
}

void TPrinterProtocol2::Sync()
{
    FSynchronized = false;
    FRawOutput.clear();
    FPort.Purge();
    SynchronizeFrames(false);
}

void TPrinterProtocol2::Exchange(TCommandRec& command)
{
    int failedReads = 0;
    int wrongNumbers = 0;
    for (int repeats = 0;; ++repeats)
    {
        // A TCP port closes itself on a read that breaks off, and a silent connection is closed below; the device
        // answers the same frame on a new connection.
        if (repeats > 0 && !FPort.GetOpened())
            FPort.Open();
        FPort.Purge();
        FRawOutput.clear();
        if (!FSynchronized)
            SynchronizeFrames(repeats > 0);
        if (repeats == 0)
            FFramesWritten = 0;
        command.TxData = SendCommand(command.Command);

        const std::size_t heard = FRawOutput.size();
        std::optional<Frame> answer = ReadCommandAnswer(command.Timeout);
        if (answer && answer->Number != FFrameNumber)
        {
            FSynchronized = false;
            if (++wrongNumbers >= FParams.MaxCmdCount)
                RaiseError(DriverCode::NoConnection);
        }
        else if (answer && IsAnswerTo(command, answer->Data))
        {
            command.Answer = std::move(answer->Data);
            command.RxData = std::move(FRawOutput);
            // Replies come in order, so only those to the frames written after the first can still be under way.
            FRepliesOwed = std::min(FRepliesOwed, FFramesWritten - 1);
            ++FFrameNumber;
            return;
        }
        else
        {
            // Another command's answer under this number is taken for a lost one: the same frame fetches the own.
            if (answer)
                Logger.Error(L"Answer of another command dropped: %s", StrToHex(answer->Data));
            if (++failedReads >= FParams.MaxAnsCount)
                RaiseError(DriverCode::NoConnection);
            // Not a byte since the frame went out: a TCP connection can die and stay open, and the frame sent again
            // on it would go unanswered as well. A serial port stays open: another program could take it meanwhile.
            if (FParams.UseTCP && FRawOutput.size() == heard)
                FPort.Close();
        }
    }
}

void TPrinterProtocol2::SynchronizeFrames(bool commandSent)
{
    const std::uint16_t deviceNumber = AskFrameNumber();
    // A device that stands at the number of the command under way has run it, and would do so again under a new one.
    if (!commandSent || deviceNumber != FFrameNumber)
        FFrameNumber = deviceNumber + 1;
    FSynchronized = true;

    if (FParams.SyncTimeout != 0)
    {
        Logger.Debug(L"Sleep SyncTimeout %d ms", FParams.SyncTimeout);
        SleepFor(FParams.SyncTimeout);
    }
}

// Late answers to earlier command frames may come before the reply to the question; they carry data, and it has none.
std::uint16_t TPrinterProtocol2::AskFrameNumber()
{
    SendCommand({});
    while (true)
    {
        const Frame reply = ReadAnswer(FParams.Timeout);
        if (reply.Data.empty() || FRepliesOwed == 0)
            return reply.Number;
    }
}

Bytes TPrinterProtocol2::SendCommand(ByteView data)
{
    Bytes frame = Encode(data);
    if (const std::size_t loggable = LoggablePart(data).size(); loggable < data.size())
        Logger.WriteTxData(StuffedFrame(Slice(Content(FFrameNumber, data), 0, HeaderSize + loggable)));
    else
        Logger.WriteTxData(frame);
    ++FRepliesOwed;
    ++FFramesWritten;
    FPort.Write(frame);
    return frame;
}

// Passes over late replies to the previous command and to synchronisations.
std::optional<TPrinterProtocol2::Frame> TPrinterProtocol2::ReadCommandAnswer(int timeout)
{
    const std::uint16_t previous = FFrameNumber - 1;
    std::optional<Frame> answer;
    do
        answer = TryReadAnswer(timeout);
    while (answer && FRepliesOwed > 0 && (answer->Number == previous || answer->Data.empty()));
    return answer;
}

std::optional<TPrinterProtocol2::Frame> TPrinterProtocol2::TryReadAnswer(int timeout)
{
    try
    {
        return ReadAnswer(timeout);
    }
    catch (const Exception&)
    {
        return std::nullopt;
    }
}

TPrinterProtocol2::Frame TPrinterProtocol2::ReadAnswer(int timeout)
{
    FPort.SetCmdTimeout(timeout);
    for (const Deadline deadline(timeout); ReadChar() != Start;)
        if (deadline.Expired())
            RaiseError(DriverCode::NoConnection);

    const std::size_t length = ReadWord();
    const std::uint16_t number = ReadWord();
    if (length < NumberSize)
        RaiseError(DriverCode::NoConnection);
    Bytes data = ReadData(length - NumberSize);
    if (ReadWord() != GetCRC(Content(number, data)))
        RaiseError(DriverCode::NoConnection);

    FRepliesOwed = std::max(FRepliesOwed - 1, 0);
    return {number, std::move(data)};
}

// Stuffing only lengthens, so as many raw bytes as there are data can be read at once.
Bytes TPrinterProtocol2::ReadData(std::size_t size)
{
    const Bytes raw = FPort.Read(size);
    Append(FRawOutput, raw);
    Logger.WriteRxData(raw);

    Bytes data;
    for (ByteReader reader(raw); !reader.AtEnd();)
    {
        const Byte byte = reader.ReadByte();
        if (byte != Escape)
            data.push_back(byte);
        else if (reader.AtEnd())
            data.push_back(UnescapeOrFail(ReadRawChar()));
        else if (const std::optional<Byte> unescaped = Unescaped(reader.ReadByte()))
            data.push_back(*unescaped);
        else
            throw Exception(GetRes(L"Некорректный формат пакета"));
    }
    while (data.size() < size)
        data.push_back(ReadChar());
    return data;
}

std::uint16_t TPrinterProtocol2::ReadWord()
{
    const Byte low = ReadChar();
    return low | ReadChar() << 8;
}

Byte TPrinterProtocol2::ReadChar()
{
    const Byte byte = ReadRawChar();
    return byte == Escape ? UnescapeOrFail(ReadRawChar()) : byte;
}

Byte TPrinterProtocol2::ReadRawChar()
{
    const std::optional<Byte> byte = FPort.ReadChar();
    if (!byte)
        RaiseError(DriverCode::NoConnection);
    FRawOutput.push_back(*byte);
    Logger.WriteRxData(ByteView(&*byte, 1));
    return *byte;
}

} // namespace tovex
