// The ways in which the simulator misbehaves on request, and when it does.
#pragma once

#include "support/simulator/command.h"

#include <limits>

namespace tovex::sim
{

struct Fault
{
    using Duration = std::chrono::milliseconds;

    enum class Kind
    {
        // A command has arrived, and the device does not act on it.
        Nak,
        LostCommand,
        DropBefore,
        Error,
        ForeignAnswer,
        EarlierAnswer,
        // The device acts.
        ErrorAfter,
        LostAck,
        NoiseBeforeAck,
        ChangedAck,
        ChangedReply,
        SilenceBeforeAck,
        // The device has acted and sends its answer, or repeats it.
        Noise,
        BadCheckByte,
        WrongFrameNumber,
        LateAnswer,
        SplitAnswer,
        CutAnswer,
        LongAnswer,
        LostAnswer,
        DropAfter,
        SilenceAfter
    };

    // The command is taken for damaged: NAK in protocol 1, silence otherwise.
    static Fault Nak() { return {Kind::Nak}; }
    static Fault LostCommand() { return {Kind::LostCommand}; }
    // The link goes down before the device acts.
    static Fault DropBefore() { return {Kind::DropBefore}; }
    // The command is refused with this error byte.
    static Fault Error(std::uint8_t code) { return {.Type = Kind::Error, .Data = {code}}; }
    // The command is refused with this error byte, but what reaches the host in place of that answer is another
    // command's, whole and well framed: its code, its error byte and its data. The device keeps its own answer.
    static Fault ForeignAnswer(std::uint8_t code, Octets answer)
    {
        return {.Type = Kind::ForeignAnswer, .Data = Octets{code} + answer};
    }
    // As `ForeignAnswer`, with the device's latest answer to that command coming once more, as a late answer would;
    // when the device has never answered it, its own answer goes.
    static Fault EarlierAnswer(std::uint8_t code, Code command)
    {
        return {.Type = Kind::EarlierAnswer, .Data = Octets{code} + CodeBytes(command)};
    }
    // The command runs, and is answered with this error byte all the same.
    static Fault ErrorAfter(std::uint8_t code) { return {.Type = Kind::ErrorAfter, .Data = {code}}; }
    // Protocol 1: the command runs and is answered, but not acknowledged.
    static Fault LostAck() { return {Kind::LostAck}; }
    static Fault NoiseBeforeAck(Octets noise) { return {.Type = Kind::NoiseBeforeAck, .Data = std::move(noise)}; }
    // Protocol 1: the command runs and is answered, but noise on the line turns its ACK into these bytes.
    static Fault ChangedAck(Octets noise = {0x86}) { return {.Type = Kind::ChangedAck, .Data = std::move(noise)}; }
    // Protocol 1: the command runs and is answered, but noise on the line turns its ACK and its answer into these
    // bytes. The device keeps its answer for a poll.
    static Fault ChangedReply(Octets noise) { return {.Type = Kind::ChangedReply, .Data = std::move(noise)}; }
    // Protocol 1: the command runs, but the link goes silent before its ACK, as after `SilenceAfter`. The device keeps
    // its answer for a poll on a new connection.
    static Fault SilenceBeforeAck() { return {Kind::SilenceBeforeAck}; }
    // Stray bytes come before the answer.
    static Fault Noise(Octets noise = {0x55, 0xAA}) { return {.Type = Kind::Noise, .Data = std::move(noise)}; }
    // A byte of the answer changes on the way, so that the check byte or CRC no longer fits.
    static Fault BadCheckByte() { return {Kind::BadCheckByte}; }
    // Protocol 2: the answer carries the number of the frame before.
    static Fault WrongFrameNumber() { return {Kind::WrongFrameNumber}; }
    static Fault LateAnswer(Duration delay) { return {.Type = Kind::LateAnswer, .Delay = delay}; }
    // The answer comes in two halves.
    static Fault SplitAnswer(Duration pause = Duration(5)) { return {.Type = Kind::SplitAnswer, .Delay = pause}; }
    // Only the first half of the answer comes.
    static Fault CutAnswer() { return {Kind::CutAnswer}; }
    // These bytes follow the answer's data, though its length does not count them; its check byte or CRC does.
    static Fault LongAnswer(Octets extra = {0x00, 0x00})
    {
        return {.Type = Kind::LongAnswer, .Data = std::move(extra)};
    }
    static Fault LostAnswer() { return {Kind::LostAnswer}; }
    // The link goes down after the device has acted, in place of the answer.
    static Fault DropAfter() { return {Kind::DropAfter}; }
    // The link goes silent after the device has acted, in place of the answer: the connection stays open, and carries
    // nothing more either way. A new connection is heard again.
    static Fault SilenceAfter() { return {Kind::SilenceAfter}; }

    bool StrikesAnswer() const { return Type >= Kind::Noise; }

    Kind Type;
    Octets Data = {};
    Duration Delay = {};
};

constexpr int Forever = std::numeric_limits<int>::max();

// Counted from the moment of injection. A command that is sent again counts again, and so does a repeated answer.
struct When
{
    // Any command when empty.
    std::optional<Code> On = {};
    int Nth = 1;
    int Times = 1;
};

class FaultPlan
{
public:
    void Add(Fault fault, When when) { FEntries.push_back({std::move(fault), when}); }
    void Clear() { FEntries.clear(); }
    bool IsSpent() const { return FEntries.empty(); }
    std::optional<Fault> ForCommand(Code code) { return Take(code, false); }
    std::optional<Fault> ForAnswer(Code code) { return Take(code, true); }

private:
    struct Entry
    {
        Fault What;
        When Due;
    };

    std::optional<Fault> Take(Code code, bool answering);

    std::vector<Entry> FEntries;
};

} // namespace tovex::sim
