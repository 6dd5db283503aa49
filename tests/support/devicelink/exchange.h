// One command over a transport driver or a frame protocol, for tests of the link.
#pragma once

#include "devicelink/command_rec.h"
#include "foundation/driver_error.h"
#include "support/simulator/octets.h"
#include "support/tcp_server.h"

namespace tovex::test
{

// A command that every simulated device takes from the administrator, and its answer.
inline const sim::Octets BeepCommand{0x13, 30, 0, 0, 0};
inline const sim::Octets BeepAnswer{0x13, 0, 30};

template <class Link>
TCommandRec Exchange(Link& link, ByteView command, int timeout = Patience)
{
    TCommandRec record{.Code = CommandIdentity(CommandOf(command)), .Command = ToBytes(command), .Timeout = timeout};
    link.Send(record);
    return record;
}

// The result code of what the action raises; 0 when it returns.
inline int FailureCodeOf(const std::function<void()>& action)
{
    try
    {
        action();
        return DriverCode::Success;
    }
    catch (const Exception& error)
    {
        return ResultCodeOf(error);
    }
}

} // namespace tovex::test
