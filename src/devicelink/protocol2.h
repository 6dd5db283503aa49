// Frame protocol 2: numbered frames with byte stuffing and a CRC. There is no handshake. A lost answer is fetched by
// sending the same frame again, which the device knows by its number and answers without running it; after a silence
// on a TCP connection, over a new one.
#pragma once

#include "devicelink/printer_protocol.h"

namespace tovex
{

class TPrinterProtocol2 final : public IPrinterProtocol
{
public:
    // The 16-bit length counts the frame number too.
    static constexpr std::size_t MaxDataLength = 65533;

    TPrinterProtocol2(ISerialPort& port, const TConnectionParams& params) : FPort(port), FParams(params) {}

    void Send(TCommandRec& command) override;
    // No data make the synchronisation frame.
    Bytes Encode(ByteView data) const override;
    void Sync() override;

private:
    struct Frame
    {
        std::uint16_t Number;
        Bytes Data;
    };

    void Exchange(TCommandRec& command);
    void SynchronizeFrames(bool commandSent);
    std::uint16_t AskFrameNumber();
    Bytes SendCommand(ByteView data);

    std::optional<Frame> ReadCommandAnswer(int timeout);
    std::optional<Frame> TryReadAnswer(int timeout);
    Frame ReadAnswer(int timeout);
    Bytes ReadData(std::size_t size);
    std::uint16_t ReadWord();
    Byte ReadChar();
    Byte ReadRawChar();

    ISerialPort& FPort;
    const TConnectionParams& FParams;
    Bytes FRawOutput;
    // What the next command and its answer carry.
    std::uint16_t FFrameNumber = 0;
    bool FSynchronized = false;
    // Frames written less frames read: how many replies, late or lost, may still turn up.
    int FRepliesOwed = 0;
    // Since the latest command was first written.
    int FFramesWritten = 0;
};

} // namespace tovex
