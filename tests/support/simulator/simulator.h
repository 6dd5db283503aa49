// A cash register for tests, benchmarks and the demo. It shares no code with the driver, so that one mistake cannot
// cancel itself out. Reach it through a `TcpServer`, through a `Link`, or directly with `Execute`.
//
//     sim::Simulator device;
//     sim::TcpServer server(device);
//     device.Inject(sim::Fault::LostAnswer(), {.On = 0x13});
//     ... have the driver beep at server.Port() ...
//     EXPECT_EQ(device.Trace(), "FC F7 13");
//     EXPECT_EQ(device.Last(0x13), "13 | 1E 00 00 00"_hex);
#pragma once

#include "support/simulator/faults.h"

#include <condition_variable>
#include <functional>
#include <mutex>

namespace tovex::sim
{

// Every member may be called from any thread. Functions handed in run under its lock and must not call back.
class Simulator
{
public:
    static constexpr std::chrono::seconds Patience{30};

    explicit Simulator(const Profile& profile = Profile::Ffd12());

    // One exchange without framing: the answer is the code, the error byte and the data. Of the faults, only the
    // error codes have an effect here.
    Octets Execute(OctetView command);

    // From now on the command succeeds, unchecked, with these data after the error byte.
    void Script(Code code, Octets data = {});
    // The handler's request stands right after the code, at the password if there is one.
    void Script(Code code, std::function<Handler> handler);
    // The whole answer, code and error byte included, however malformed.
    void ScriptRaw(Code code, Octets answer);
    void Unscript(Code code);

    void Inject(Fault fault, When when = {});
    void ClearFaults();
    // Whether every injected fault has struck as often as it was asked to.
    bool FaultsSpent() const;
    // A silent device hears nothing and says nothing, as if its cable were out.
    void SetSilent(bool silent);

    // Every command that arrived intact, also those sent again and those that a fault kept from running.
    std::vector<Octets> Received() const;
    // The commands that the device took up, whether it then accepted or refused them.
    std::vector<Octets> Executed() const;
    std::vector<Octets> Executed(Code code) const;
    std::size_t Count(Code code) const { return Executed(code).size(); }
    // The latest executed command, or the latest with that code; empty when there is none.
    Octets Last(std::optional<Code> code = {}) const;
    // The codes of the executed commands: "FC F7 FF46".
    std::string Trace() const;
    void ClearRecord();
    // Benchmarks switch the record off.
    void SetRecording(bool recording);

    // A copy of the device as it is now.
    Device State() const;
    void Change(const std::function<void(Device&)>& change);
    // The printed lines, each ended by a line feed.
    std::string Tape() const;
    std::string TearOffTape();

    // False when the time runs out first.
    bool WaitUntil(const std::function<bool(const Device&)>& condition, std::chrono::seconds limit = Patience) const;
    bool WaitFor(Code code, std::size_t count = 1, std::chrono::seconds limit = Patience) const;

private:
    friend class Link;

    // What the device keeps of its last exchange; it outlives a connection.
    struct LastExchange
    {
        Code Command = 0;
        Octets Answer;
        bool Unconfirmed = false;
        std::uint16_t FrameNumber = 0;
    };

    std::optional<Fault> Admit(OctetView command);
    Octets Answer(OctetView command, const std::optional<Fault>& fault);
    // The latest answer to the command, for a late one to repeat.
    std::optional<Octets> Answered(Code code) const;
    Octets Run(OctetView command);

    mutable std::mutex FMutex;
    mutable std::condition_variable FChanged;
    Device FDevice;
    std::map<Code, std::function<Octets(OctetView command)>> FScripts;
    FaultPlan FFaults;
    LastExchange FLast;
    std::map<Code, Octets> FAnswered;
    std::vector<Octets> FReceived;
    std::vector<Octets> FExecuted;
    bool FRecording = true;
    bool FSilent = false;
};

} // namespace tovex::sim
