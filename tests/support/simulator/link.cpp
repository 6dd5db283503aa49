/*
 * Takes the host's bytes one at a time, gathers them into frames of one of three framings, runs
 * the commands inside and collects the bytes to send back as timed bursts. HearBetweenFrames picks
 * the framing, Hear notices when the announced length is reached, and the matching End method
 * checks the frame, asks the simulator for a fault to play, runs the command and sends the answer.
 * The last exchange lives in the simulator, so a new link can still hand out an answer that an
 * earlier one left unconfirmed.
 */
#include "support/simulator/link.h"

#include <numeric>
#include <utility>

namespace tovex::sim
{
namespace
{

constexpr std::uint8_t Stx = 0x02;
constexpr std::uint8_t Enq = 0x05;
constexpr std::uint8_t Ack = 0x06;
constexpr std::uint8_t Nak = 0x15;

constexpr std::uint8_t Start = 0x8F;
constexpr std::uint8_t Escape = 0x9F;
constexpr std::uint8_t EscapedStart = 0x81;
constexpr std::uint8_t EscapedEscape = 0x83;

constexpr Code EnablePlain = 0xFE05;
constexpr Code DisablePlain = 0xFE06;
constexpr Code NeverAnswered = 0xFEFB;

using Kind = Fault::Kind;

bool Is(const std::optional<Fault>& fault, Kind kind)
{
    return fault && fault->Type == kind;
}

std::uint8_t Xor(OctetView bytes)
{
    return std::accumulate(bytes.begin(), bytes.end(), std::uint8_t{0}, std::bit_xor<std::uint8_t>());
}

// CRC-16/CCITT-FALSE.
std::uint16_t Crc(OctetView bytes)
{
    unsigned crc = 0xFFFF;
    for (const unsigned byte : bytes)
    {
        // Shifted bits pile up above bit 15; only bit 15 is tested, and the final cast drops the
        // rest.
        crc ^= byte << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x8000 ? crc << 1 ^ 0x1021 : crc << 1;
    }
    return static_cast<std::uint16_t>(crc);
}

// The length field counts `length` bytes of the data, which may be fewer than there are.
Octets CheckedFrame(OctetView data, std::size_t length, bool damaged)
{
    Octets frame = Octets{Stx}.U8(length).Add(data);
    // XOR with STX cancels the start byte, so the check byte covers the length and the data only.
    frame.U8(Xor(frame) ^ Stx);
    // Damage comes after the check byte is worked out, or the two would still agree.
    if (damaged)
        frame[frame.size() - 2] ^= 0x40;
    return frame;
}

Octets NumberedFrame(std::uint16_t number, OctetView data, std::size_t length, bool damaged = false)
{
    // The length counts the two bytes of the number as well: three bytes of data give 5.
    Octets content = Octets().U16(length + 2).U16(number).Add(data);
    content.U16(Crc(content));
    if (damaged)
        content[content.size() - 3] ^= 0x40;
    Octets frame{Start};
    // Stuffing comes last and covers the length and CRC too, so a bare 8Fh can only start a frame:
    // 8F goes out as 9F 81, and 9F as 9F 83.
    for (const std::uint8_t byte : content)
    {
        if (byte == Start || byte == Escape)
            frame.U8(Escape).U8(byte == Start ? EscapedStart : EscapedEscape);
        else
            frame.U8(byte);
    }
    return frame;
}

} // namespace

Octets Reaction::Data() const
{
    Octets all;
    for (const Burst& burst : Bursts)
        all.Add(burst.Data);
    return all;
}

Link::Link(Simulator& simulator, Protocol protocol) : FSimulator(simulator), FLast(simulator.FLast), FProtocol(protocol)
{
}

Reaction Link::Receive(OctetView bytes)
{
    const std::scoped_lock lock(FSimulator.FMutex);
    // Once the link falls silent or hangs up, the rest of the same chunk is ignored too.
    for (const std::uint8_t byte : bytes)
        if (!FSimulator.FSilent && !FSilenced && !FReaction.HangUp)
            Hear(byte);
    return std::exchange(FReaction, {});
}

void Link::Hear(std::uint8_t byte)
{
    if (!FInFrame)
        HearBetweenFrames(byte);
    else if (FFraming == Framing::Numbered)
        HearNumbered(byte);
    else
        FFrame.push_back(byte);

    // The frame is still empty right after STX or 8Fh, when there is no length to look at.
    if (!FInFrame || FFrame.empty())
        return;
    // Besides the data, a checked frame holds its length and check byte (2), a plain one its
    // length (1), and a numbered one a two-byte length and a CRC (4). With three bytes of data a
    // checked frame ends at 5 bytes.
    if (FFraming == Framing::Checked && FFrame.size() == FFrame[0] + 2u)
        EndCheckedFrame();
    else if (FFraming == Framing::Plain && FFrame.size() == FFrame[0] + 1u)
        EndPlainFrame();
    else if (FFraming == Framing::Numbered && FFrame.size() >= 4 && FFrame.size() == FFrame[0] + FFrame[1] * 256u + 4)
        EndNumberedFrame();
}

void Link::HearBetweenFrames(std::uint8_t byte)
{
    FFrame.clear();
    FEscaped = false;
    // Plain transfer has no start byte: whatever comes first is the length, even 02h or 8Fh.
    if (FPlain)
    {
        FFraming = Framing::Plain;
        FInFrame = true;
        FFrame.push_back(byte);
        return;
    }
    if (byte == Start && FProtocol != Protocol::One)
    {
        FFraming = Framing::Numbered;
        FInFrame = true;
        return;
    }
    if (FProtocol == Protocol::Two)
        return;

    // Set before ENQ is handled, because the answer is wrapped by FFraming, which may still be
    // left from a numbered frame.
    FFraming = Framing::Checked;
    FInFrame = byte == Stx;
    if (byte == Enq)
    {
        Send(Octets{FLast.Unconfirmed ? Ack : Nak});
        if (FLast.Unconfirmed)
            SendAnswer();
    }
    // The switch to plain transfer waits for this confirmation, the last byte of the framed conversation.
    else if (byte == Ack && std::exchange(FLast.Unconfirmed, false))
        FPlain = std::exchange(FPlainRequested, false);
}

void Link::HearNumbered(std::uint8_t byte)
{
    // An unescaped start byte inside a frame means that the old frame was cut short; a new one
    // begins.
    if (byte == Start)
        HearBetweenFrames(byte);
    else if (std::exchange(FEscaped, false))
    {
        // Any other byte after an escape abandons the frame. What is pushed then does no harm, as
        // the next frame clears it.
        FInFrame = byte == EscapedStart || byte == EscapedEscape;
        FFrame.push_back(byte == EscapedStart ? Start : Escape);
    }
    else if (byte == Escape)
        FEscaped = true;
    else
        FFrame.push_back(byte);
}

void Link::EndCheckedFrame()
{
    FInFrame = false;
    // The check byte is part of the sum, so an intact frame gives zero.
    if (Xor(FFrame) != 0)
        return Send(Octets{Nak});
    const OctetView command = OctetView(FFrame).subspan(1, FFrame[0]);
    const std::optional<Fault> fault = FSimulator.Admit(command);
    if (Withholds(fault))
        return;
    if (Is(fault, Kind::NoiseBeforeAck))
        Send(fault->Data);
    // The command still runs after this; only the ACK and the answer are held back.
    if (Is(fault, Kind::SilenceBeforeAck))
        FSilenced = true;
    if (Is(fault, Kind::ChangedAck) || Is(fault, Kind::ChangedReply))
        Send(fault->Data);
    else if (!Is(fault, Kind::LostAck) && !FSilenced)
        Send(Octets{Ack});
    Run(command, fault);
    // Rewritten by each framed command, so a switch whose answer was not confirmed lapses when
    // another command runs.
    FPlainRequested = FLast.Command == EnablePlain && FLast.Answer == Octets{0xFE, 0x00};
    // Set before the answer goes out, so that the host can fetch an answer lost on the way with
    // ENQ.
    FLast.Unconfirmed = FLast.Command != NeverAnswered;
    if (FLast.Unconfirmed && !FSilenced && !Is(fault, Kind::ChangedReply))
        SendAnswer();
}

void Link::EndPlainFrame()
{
    FInFrame = false;
    const OctetView command = OctetView(FFrame).subspan(1);
    const std::optional<Fault> fault = FSimulator.Admit(command);
    if (Withholds(fault))
        return;
    Run(command, fault);
    // The answer to the command that ends plain transfer still goes out plain, since FFraming
    // changes only with the next frame.
    FPlain = FLast.Command != DisablePlain;
    if (FLast.Command != NeverAnswered)
        SendAnswer();
}

void Link::EndNumberedFrame()
{
    FInFrame = false;
    const OctetView content = OctetView(FFrame).first(FFrame.size() - 2);
    // Unlike a checked frame, a damaged numbered one gets no reply at all.
    if (Crc(content) != ToNumber(OctetView(FFrame).last(2)))
        return;
    // A frame too short to hold a number asks for the current one, and gets it without data.
    if (content.size() < 4)
        return Send(NumberedFrame(FLast.FrameNumber, {}, 0));

    const OctetView command = content.subspan(4);
    const std::optional<Fault> fault = FSimulator.Admit(command);
    if (Withholds(fault))
        return;
    // Any number but the next one is taken for a repeat, and gets the last answer again.
    const auto next = static_cast<std::uint16_t>(FLast.FrameNumber + 1);
    // With 7 as the last number, 8 runs the command, while 7 or 9 only brings back answer 7. The
    // cast above lets FFFFh be followed by 0.
    if (ToNumber(content.subspan(2, 2)) == next)
    {
        Run(command, fault);
        FLast.FrameNumber = next;
    }
    SendAnswer();
}

// True means that the command must not run. Only the checked framing has a NAK to send; in the
// others the command just vanishes.
bool Link::Withholds(const std::optional<Fault>& fault)
{
    if (Is(fault, Kind::Nak) && FFraming == Framing::Checked)
        Send(Octets{Nak});
    FReaction.HangUp = Is(fault, Kind::DropBefore);
    return Is(fault, Kind::Nak) || Is(fault, Kind::LostCommand) || Is(fault, Kind::DropBefore);
}

void Link::Run(OctetView command, const std::optional<Fault>& fault)
{
    FStray = StrayAnswer(fault);
    FLast.Command = CodeOf(command);
    FLast.Answer = FSimulator.Answer(command, fault);
    // EndCheckedFrame sets it again; answers in the other framings cannot be fetched with ENQ.
    FLast.Unconfirmed = false;
}

// Taken before the device answers, so that the latest answer to a command is not the refusal of that command.
std::optional<Octets> Link::StrayAnswer(const std::optional<Fault>& fault) const
{
    if (Is(fault, Kind::ForeignAnswer))
        return OctetView(fault->Data).subspan(1);
    if (Is(fault, Kind::EarlierAnswer))
        return FSimulator.Answered(CodeOf(OctetView(fault->Data).subspan(1)));
    return std::nullopt;
}

void Link::SendAnswer()
{
    const std::optional<Fault> fault = FSimulator.FFaults.ForAnswer(FLast.Command);
    // The stray answer is used up here, so a repeated request gets the device's own.
    const Octets frame = FrameAnswer(std::exchange(FStray, std::nullopt).value_or(FLast.Answer), fault);
    if (!fault)
        return Send(frame);

    const std::size_t half = frame.size() / 2;
    switch (fault->Type)
    {
    case Kind::SplitAnswer:
        Send(OctetView(frame).first(half));
        // Pushed directly, because Send would join a part without delay to the burst before it. A
        // frame of 9 bytes is split into 4 and 5.
        FReaction.Bursts.push_back({fault->Delay, OctetView(frame).subspan(half)});
        break;
    case Kind::CutAnswer:
        Send(OctetView(frame).first(half));
        break;
    case Kind::LongAnswer:
        // FrameAnswer has already put in the extra bytes.
        Send(frame);
        break;
    case Kind::LostAnswer:
        break;
    case Kind::DropAfter:
        // The command has run, but its answer is dropped with the connection.
        FReaction.HangUp = true;
        break;
    case Kind::SilenceAfter:
        FSilenced = true;
        break;
    default:
        Send(fault->Data + frame, fault->Delay);
    }
}

Octets Link::FrameAnswer(OctetView answer, const std::optional<Fault>& fault) const
{
    const bool damaged = Is(fault, Kind::BadCheckByte);
    // The length field still counts only the real answer, while the check byte or CRC covers the
    // extra bytes too.
    const Octets data = Is(fault, Kind::LongAnswer) ? Octets(answer) + fault->Data : Octets(answer);
    if (FFraming == Framing::Checked)
        return CheckedFrame(data, answer.size(), damaged);
    if (FFraming == Framing::Plain)
        return Octets().U8(answer.size()).Add(data);
    // The fault counts as 1 in the subtraction, so the host sees the number before the expected
    // one.
    const auto number = static_cast<std::uint16_t>(FLast.FrameNumber - Is(fault, Kind::WrongFrameNumber));
    return NumberedFrame(number, data, answer.size(), damaged);
}

void Link::Send(OctetView bytes, std::chrono::milliseconds delay)
{
    // Bytes without a delay join the last burst, so an ACK and its answer usually leave together.
    if (FReaction.Bursts.empty() || delay.count() > 0)
        FReaction.Bursts.push_back({delay, bytes});
    else
        FReaction.Bursts.back().Data.Add(bytes);
}

} // namespace tovex::sim
