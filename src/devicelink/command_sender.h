// Runs typed commands on the engine's link, past its hooks, retries and decoders.
#pragma once

#include "devicelink/command_rec.h"
#include "devicelink/typed_commands.h"

namespace tovex
{

// What the sender needs of the engine.
class CommandHost
{
public:
    // Opens the port and makes one exchange; a failure is raised.
    virtual void SendCmd2(TCommandRec& command) = 0;
    virtual int GetCmdTimeout(Cmd code) = 0;
    virtual int GetCommandRetryCount() = 0;
    virtual void ChangeConnected(bool connected) = 0;

protected:
    ~CommandHost() = default;
};

// The caller holds the engine's lock.
class TCommandSender final : public ICommandExecutor
{
public:
    explicit TCommandSender(CommandHost& printer) : FPrinter(printer) {}

    int Execute(TCommand& command) override;

private:
    Bytes DoSend(ByteView request, bool canRepeat);
    Bytes SendCommand(ByteView request);

    CommandHost& FPrinter;
};

// The line that announces a command in the log: its code and name.
std::wstring CommandTitle(Cmd code);

} // namespace tovex
