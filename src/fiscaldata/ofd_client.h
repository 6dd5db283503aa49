// Carries one message to the server of the fiscal data operator (OFD) and brings back its answer.
#pragma once

#include "platform/bytes.h"

#include <stop_token>
#include <string>

namespace tovex
{

struct TOFDClient
{
    std::wstring Server;
    int Port = 0;
    int Timeout = 0; // milliseconds for which the server may stay silent

    // Opens a connection for this one exchange, and returns the answer's session header with its body. Raises on every
    // failure and on a stop request; nothing is sent twice.
    Bytes SendData(ByteView message, const std::stop_token& stop = {}) const;
};

} // namespace tovex
