// Frame protocol 1: STX, length, data and a check byte, with a handshake of ENQ, ACK and NAK. On a TCP connection
// the device can be switched to plain transfer, where a frame is its length and data and there is no handshake.
#pragma once

#include "devicelink/printer_protocol.h"

namespace tovex
{

class TPrinterProtocol final : public IPrinterProtocol
{
public:
    static constexpr std::size_t MaxDataLength = 255;

    TPrinterProtocol(ISerialPort& port, TConnectionParams& params);

    void Send(TCommandRec& command) override;
    Bytes Encode(ByteView data) const override;
    void Reset() override { FPlainTransferMode = false; }

private:
    enum class Reception
    {
        Answer,
        Damaged,
        // Well formed, but the answer of another command.
        Foreign,
        Noise,
        Nothing,
    };

    // The most telling of the bytes that came before a control byte in the reply being read: nothing but what a device
    // puts on the line when it wakes, other bytes, or an STX, after which the control byte may be just one of a
    // frame's.
    enum class Skipped
    {
        Idle,
        Noise,
        Stx,
    };

    // What a poll is for: dropping the answers of earlier commands, or having this command's answer repeated.
    enum class Poll
    {
        Drain,
        Fetch,
    };

    void SwitchToPlainTransfer();
    void Exchange(TCommandRec& command);
    bool PollsAreOff() const { return FParams.DoNotSendENQ && FParams.ENQSent; }

    // False when the frame met with no reply, so that the device may have taken it.
    bool SendCommand(ByteView frame, std::size_t loggedSize);
    // ACK, or a NAK or an ENQ on its own after nothing but idle bytes; none when the line carried no reply, and then
    // what it did carry is dropped.
    std::optional<Byte> ReadAcknowledgement();
    std::optional<Byte> ReadAckChar();
    bool IsDevicesReply(Byte control) const;

    void ReceiveAnswer();
    void AskForAnswer();
    void ReadAnswer(Poll purpose);
    void WritePoll();
    Reception ReadAnswerData();
    Reception ReadFrame();
    bool ReadBadAnswer();
    void Reconnect();

    std::optional<Byte> ReadChar();
    void WriteControl(Byte control);
    void SetCmdTimeout(int timeout);

    ISerialPort& FPort;
    TConnectionParams& FParams;
    Bytes FOutput;
    Bytes FRawOutput;
    bool FPlainTransferMode = false;
    // The command whose answer is being read; none while earlier answers are drained.
    const TCommandRec* FAwaited = nullptr;
    // The answer being read may hold secret data.
    bool FMaskAnswer = false;
    // What was skipped since the reply being read began.
    Skipped FSkipped = Skipped::Idle;
    // A byte has come since the frame was written.
    bool FHeard = false;
    // Something has gone amiss since the line was last found quiet, so stray replies may still be on their way.
    bool FLineUnsettled = false;
    // The port has been closed and opened again since the command was written.
    bool FReopened = false;
};

} // namespace tovex
