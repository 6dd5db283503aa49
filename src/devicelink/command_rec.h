// One exchange with a device, on its way down the link and back.
#pragma once

#include "foundation/commands.h"

#include <string>

namespace tovex
{

struct TCommandRec
{
    Cmd Code{};        // as CommandIdentity gives it
    std::wstring Name; // for the log
    Bytes Command;     // code, password and parameters
    Bytes Answer;      // code, error byte and data
    int Timeout = 0;   // how long the device may take, in milliseconds
    Bytes TxData;      // the frame as written
    Bytes RxData;      // the bytes as received
    // The host's own bytes, sent as they are: whatever answers them is theirs.
    bool Raw = false;
};

// Whether the device acts on the command without answering it.
inline bool IsUnanswered(ByteView command)
{
    return CommandOf(command) == Cmd::ServiceWithoutResult;
}

// Whether the answer is the command's own. It opens with the command's code: its one byte, FFh and the sub-code, or
// FEh alone for a service command. An FFh command may also be refused with FFh and a non-zero error byte alone. Without
// a command or an answer there is nothing to tell answers apart by.
inline bool IsAnswerTo(const TCommandRec& command, ByteView answer)
{
    constexpr Byte TwoBytePrefix = 0xFF;
    const ByteView sent = command.Command;
    if (command.Raw || sent.empty() || answer.empty())
        return true;
    if (answer[0] != sent[0])
        return false;
    if (sent[0] != TwoBytePrefix || sent.size() < 2 || answer.size() < 2)
        return true;
    return answer.size() == 2 ? answer[1] != 0 : answer[1] == sent[1];
}

// As much of the command as may be logged: all of it, but only the code of the one that carries an authorisation key.
inline ByteView LoggablePart(ByteView command)
{
    return CommandOf(command) == Cmd::WriteAuthKey ? command.first(sizeof(Cmd)) : command;
}

} // namespace tovex
