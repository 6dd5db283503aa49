/*
 * Answers cash register commands from a device held in memory and keeps a record that tests can
 * query. A command passes through Admit, which notes its arrival and picks a fault, and then
 * Answer, which notes it as taken up, wakes the waiters and gets the reply from an injected error,
 * a script or the built-in dispatch. Execute runs both steps under one hold of FMutex. The private
 * steps take no lock of their own and rely on the caller to hold it, while the public queries
 * return copies that stay valid after it is released.
 */
#include "support/simulator/simulator.h"

#include <algorithm>
#include <utility>

namespace tovex::sim
{
namespace
{

// An answer repeats the sub-code of an FFh command, but not that of an FEh command.
Octets AnswerHead(Code code, Error error)
{
    // 0xFF46 is answered with FF 46 and the error byte, 0xFE12 with just FE and the error byte. A
    // one-byte code such as 0x13 shifts to 0 and is kept as it is.
    return CodeBytes(code >> 8 == 0xFE ? 0xFE : code).U8(static_cast<int>(error));
}

std::string Join(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    return text;
}

} // namespace

Simulator::Simulator(const Profile& profile) : FDevice(profile) {}

Octets Simulator::Execute(OctetView command)
{
    const std::scoped_lock lock(FMutex);
    return Answer(command, Admit(command));
}

std::optional<Fault> Simulator::Admit(OctetView command)
{
    if (FRecording)
        FReceived.emplace_back(command);
    return FFaults.ForCommand(CodeOf(command));
}

Octets Simulator::Answer(OctetView command, const std::optional<Fault>& fault)
{
    if (FRecording)
        FExecuted.emplace_back(command);
    // The waiters are woken before the command runs, yet they can test their condition only once
    // the caller releases FMutex, so they see the device as the command left it.
    FChanged.notify_all();
    using Kind = Fault::Kind;
    const Code code = CodeOf(command);
    // Faults of other kinds do not alter the answer here: the command runs as usual.
    const bool withError = fault && (fault->Type == Kind::Error || fault->Type == Kind::ErrorAfter ||
                                     fault->Type == Kind::ForeignAnswer || fault->Type == Kind::EarlierAnswer);
    // ErrorAfter lets the command take effect and then throws its real answer away in favour of
    // the injected error. The other three kinds leave the device untouched.
    if (withError && fault->Type == Kind::ErrorAfter)
        Run(command);
    const Octets answer = withError ? AnswerHead(code, Error{fault->Data[0]}) : Run(command);
    // One answer is kept per code, injected errors included, and a later one replaces it.
    FAnswered[code] = answer;
    return answer;
}

std::optional<Octets> Simulator::Answered(Code code) const
{
    const auto answer = FAnswered.find(code);
    return answer == FAnswered.end() ? std::nullopt : std::optional(answer->second);
}

Octets Simulator::Run(OctetView command)
{
    const Code code = CodeOf(command);
    try
    {
        // A script takes the place of Dispatch, so none of the checks made there apply. It runs
        // inside the try block, so a handler may throw Refusal to answer with an error code; other
        // exceptions reach the caller.
        if (const auto script = FScripts.find(code); script != FScripts.end())
            return script->second(command);
        return AnswerHead(code, Error::None) + Dispatch(FDevice, command);
    }
    catch (const Refusal& refusal)
    {
        return AnswerHead(code, refusal.Reason);
    }
}

void Simulator::Script(Code code, Octets data)
{
    // ScriptRaw takes the lock itself. Locking here as well would deadlock, since std::mutex is
    // not recursive.
    ScriptRaw(code, AnswerHead(code, Error::None) + data);
}

void Simulator::Script(Code code, std::function<Handler> handler)
{
    const std::scoped_lock lock(FMutex);
    // Run calls this later, while Execute holds the lock, so it uses FDevice without locking.
    // Taking the code first skips one byte for 0x13 and two for 0xFF46.
    FScripts[code] = [this, code, handler = std::move(handler)](OctetView command) {
        Request request(command);
        request.Take(CodeBytes(code).size());
        return AnswerHead(code, Error::None) + handler(FDevice, request);
    };
}

void Simulator::ScriptRaw(Code code, Octets answer)
{
    const std::scoped_lock lock(FMutex);
    FScripts[code] = [answer = std::move(answer)](OctetView) { return answer; };
}

void Simulator::Unscript(Code code)
{
    const std::scoped_lock lock(FMutex);
    FScripts.erase(code);
}

void Simulator::Inject(Fault fault, When when)
{
    const std::scoped_lock lock(FMutex);
    FFaults.Add(std::move(fault), when);
}

void Simulator::ClearFaults()
{
    const std::scoped_lock lock(FMutex);
    FFaults.Clear();
}

bool Simulator::FaultsSpent() const
{
    const std::scoped_lock lock(FMutex);
    return FFaults.IsSpent();
}

void Simulator::SetSilent(bool silent)
{
    const std::scoped_lock lock(FMutex);
    FSilent = silent;
}

std::vector<Octets> Simulator::Received() const
{
    const std::scoped_lock lock(FMutex);
    return FReceived;
}

std::vector<Octets> Simulator::Executed() const
{
    const std::scoped_lock lock(FMutex);
    return FExecuted;
}

std::vector<Octets> Simulator::Executed(Code code) const
{
    // The other overload locks and copies, so the filtering works on a private copy with no lock
    // held.
    std::vector<Octets> commands = Executed();
    std::erase_if(commands, [code](const Octets& command) { return CodeOf(command) != code; });
    return commands;
}

Octets Simulator::Last(std::optional<Code> code) const
{
    const std::vector<Octets> commands = code ? Executed(*code) : Executed();
    return commands.empty() ? Octets() : commands.back();
}

std::string Simulator::Trace() const
{
    std::string trace;
    for (const Octets& command : Executed())
    {
        std::string code = ToHex(CodeBytes(CodeOf(command)));
        // Joins the bytes of a two-byte code, FF 46 becoming FF46, so that a space in the trace
        // always separates two commands.
        std::erase(code, ' ');
        trace += trace.empty() ? code : ' ' + code;
    }
    return trace;
}

void Simulator::ClearRecord()
{
    const std::scoped_lock lock(FMutex);
    FReceived.clear();
    FExecuted.clear();
}

void Simulator::SetRecording(bool recording)
{
    const std::scoped_lock lock(FMutex);
    FRecording = recording;
}

Device Simulator::State() const
{
    const std::scoped_lock lock(FMutex);
    return FDevice;
}

void Simulator::Change(const std::function<void(Device&)>& change)
{
    const std::scoped_lock lock(FMutex);
    change(FDevice);
    FChanged.notify_all();
}

std::string Simulator::Tape() const
{
    const std::scoped_lock lock(FMutex);
    return Join(FDevice.Tape);
}

std::string Simulator::TearOffTape()
{
    const std::scoped_lock lock(FMutex);
    // Reading and emptying happen under one lock, so a line printed by another thread cannot fall
    // between them and get lost.
    return Join(std::exchange(FDevice.Tape, {}));
}

bool Simulator::WaitUntil(const std::function<bool(const Device&)>& condition, std::chrono::seconds limit) const
{
    std::unique_lock lock(FMutex);
    // The condition is tested before the first wait and once more at the time limit. The mutex is
    // released only while sleeping, so the condition itself always runs under it.
    return FChanged.wait_for(lock, limit, [&] { return condition(FDevice); });
}

bool Simulator::WaitFor(Code code, std::size_t count, std::chrono::seconds limit) const
{
    // Counts what is on record, so ClearRecord starts the count afresh and commands taken up with
    // recording off do not add to it. FExecuted is read directly because WaitUntil holds the lock;
    // calling Executed here would deadlock.
    return WaitUntil(
        [&](const Device&) { return std::cmp_greater_equal(std::ranges::count(FExecuted, code, CodeOf), count); },
        limit);
}

} // namespace tovex::sim
