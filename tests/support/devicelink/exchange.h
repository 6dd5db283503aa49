// One command over a transport driver or a frame protocol, for tests of the link.
#pragma once

#include "devicelink/command_rec.h"
#include "support/simulator/octets.h"
#include "support/tcp_server.h"

namespace tovex::test
{

// Commands that every simulated device takes from the administrator, and its answers.
inline const sim::Octets BeepCommand{0x13, 30, 0, 0, 0};
inline const sim::Octets BeepAnswer{0x13, 0, 30};

template <class Link>
TCommandRec Exchange(Link& link, ByteView command, int timeout = Patience)
{
    TCommandRec record{.Code = CommandIdentity(CommandOf(command)), .Command = ToBytes(command), .Timeout = timeout};
    link.Send(record);
    return record;
}

} // namespace tovex::test
