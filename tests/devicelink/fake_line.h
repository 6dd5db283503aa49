// A byte port whose far end is a function and whose time is only counted, so that a slow line costs no real time.
#pragma once

#include "devicelink/byte_port.h"
#include "foundation/driver_error.h"
#include "support/fake_clock.h"
#include "support/simulator/link.h"

#include <deque>

namespace tovex::test
{

// Like a serial line: closing the port drops what has arrived, but not what the device has yet to send.
class FakeLine : public ISerialPort
{
public:
    // Each write is answered with the next of these; with silence when none is left.
    void Script(std::initializer_list<sim::Octets> replies) { FReplies.assign(replies); }
    void Script(const std::vector<sim::Octets>& replies) { FReplies.assign(replies.begin(), replies.end()); }
    // From now on the device answers. After it has hung up, it hears nothing until the port is opened again.
    void Attach(sim::Simulator& device) { FLink.emplace(*(FDevice = &device)); }
    // From now on the line carries this byte without end.
    void Jam(Byte noise) { FJam = noise; }

    std::int64_t Elapsed() const { return FNow; }

    void Open() override
    {
        if (FDevice && !FLink)
            FLink.emplace(*FDevice);
    }
    void Close() override
    {
        Purge();
        // Plain transfer exists only on TCP, where it ends with the connection.
        if (FLink && FLink->IsPlain())
        {
            FLink.reset();
            FIncoming.clear();
        }
    }
    bool GetOpened() override { return true; }
    void Purge() override
    {
        std::erase_if(FIncoming, [this](const Arrival& arrival) { return arrival.Time <= FNow; });
    }

    void Write(ByteView data) override
    {
        Written.emplace_back(data);
        if (FLink)
        {
            const sim::Reaction reaction = FLink->Receive(data);
            for (const auto& burst : reaction.Bursts)
                Queue(burst.Data, burst.Delay.count());
            if (reaction.HangUp)
                FLink.reset();
        }
        else if (!FReplies.empty())
        {
            Queue(FReplies.front(), 0);
            FReplies.pop_front();
        }
    }

    void SetCmdTimeout(int timeout) override { FTimeout = timeout; }
    std::optional<Byte> ReadChar() override
    {
        if (FJam && FIncoming.empty())
            Queue(Bytes{*FJam}, 0);
        if (FIncoming.empty() || FIncoming.front().Time > FNow + FTimeout)
        {
            WaitUntil(FNow + FTimeout);
            return std::nullopt;
        }
        const Arrival arrival = FIncoming.front();
        FIncoming.pop_front();
        WaitUntil(std::max(arrival.Time, FNow));
        return arrival.Value;
    }
    Bytes Read(std::size_t count) override
    {
        Bytes data;
        while (data.size() < count)
        {
            const std::optional<Byte> byte = ReadChar();
            if (!byte)
                RaiseError(DriverCode::NoConnection);
            data.push_back(*byte);
        }
        return data;
    }
    Bytes ReadEx(std::size_t count, int) override { return Read(count); }

    FakeClock Clock;
    std::vector<sim::Octets> Written;

private:
    struct Arrival
    {
        std::int64_t Time;
        Byte Value;
    };

    // A byte takes a millisecond, and the device sends in order.
    void Queue(ByteView data, std::int64_t delay)
    {
        std::int64_t time = std::max(FNow, FIncoming.empty() ? 0 : FIncoming.back().Time) + delay;
        for (const Byte byte : data)
            FIncoming.push_back({++time, byte});
    }

    void WaitUntil(std::int64_t time) { Clock.Advance(time - std::exchange(FNow, time)); }

    std::deque<sim::Octets> FReplies;
    sim::Simulator* FDevice = nullptr;
    std::optional<sim::Link> FLink;
    std::optional<Byte> FJam;
    std::deque<Arrival> FIncoming;
    std::int64_t FNow = 0;
    int FTimeout = 0;
};

} // namespace tovex::test
