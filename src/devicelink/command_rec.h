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
};

// Whether the device acts on the command without answering it.
inline bool IsUnanswered(ByteView command)
{
    return CommandOf(command) == Cmd::ServiceWithoutResult;
}

// As much of the command as may be logged: all of it, but only the code of the one that carries an authorisation key.
inline ByteView LoggablePart(ByteView command)
{
    return CommandOf(command) == Cmd::WriteAuthKey ? command.first(sizeof(Cmd)) : command;
}

} // namespace tovex
