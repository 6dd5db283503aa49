// The device's end of one connection as a machine without a transport: bytes go in and bytes come out.
#pragma once

#include "support/simulator/simulator.h"

namespace tovex::sim
{

enum class Protocol
{
    // Whichever of the two the host speaks.
    Any,
    // STX frames with ENQ, ACK and NAK; command FE 05 switches it to plain transfer.
    One,
    // Numbered frames with a CRC.
    Two
};

// What the device sends back. The transport keeps the delays, on whichever clock it likes.
struct Reaction
{
    struct Burst
    {
        std::chrono::milliseconds Delay;
        Octets Data;
    };

    // All the bursts in one.
    Octets Data() const;

    std::vector<Burst> Bursts;
    // The link goes down after the bursts; a new connection takes a new `Link`.
    bool HangUp = false;
};

class Link
{
public:
    explicit Link(Simulator& simulator, Protocol protocol = Protocol::Any);

    // Takes any part of the stream, from a byte to several frames.
    Reaction Receive(OctetView bytes);
    bool IsPlain() const { return FPlain; }

private:
    enum class Framing
    {
        Checked,
        Plain,
        Numbered
    };

    void Hear(std::uint8_t byte);
    void HearBetweenFrames(std::uint8_t byte);
    void HearNumbered(std::uint8_t byte);
    void EndCheckedFrame();
    void EndPlainFrame();
    void EndNumberedFrame();
    bool Withholds(const std::optional<Fault>& fault);
    void Run(OctetView command, const std::optional<Fault>& fault);
    std::optional<Octets> StrayAnswer(const std::optional<Fault>& fault) const;
    void SendAnswer();
    Octets FrameAnswer(OctetView answer, const std::optional<Fault>& fault) const;
    void Send(OctetView bytes, std::chrono::milliseconds delay = {});

    Simulator& FSimulator;
    Simulator::LastExchange& FLast;
    Protocol FProtocol;
    Framing FFraming = Framing::Checked;
    bool FInFrame = false;
    bool FEscaped = false;
    bool FPlainRequested = false;
    bool FPlain = false;
    // The frame being received, after its start byte and without stuffing.
    Octets FFrame;
    // Another command's answer that goes out once in place of the device's own.
    std::optional<Octets> FStray;
    // The connection stays open, but the device neither hears nor says anything on it any more.
    bool FSilenced = false;
    Reaction FReaction;
};

} // namespace tovex::sim
