// The settings that a transport driver, its frame protocol and its port share.
#pragma once

#include <string>

namespace tovex
{

namespace ProtocolTypes
{
enum : int
{
    Standard = 0, // protocol 1, as is every value but the next
    Numbered = 1, // protocol 2
};
} // namespace ProtocolTypes

// Everyone reads a field when they need it, so a change holds from the next exchange. Times are in milliseconds.
struct TConnectionParams
{
    const std::wstring& GetHost() const { return UseIPAddress ? IPAddress : ComputerName; }

    // Takes over all but CommandRetryCount and TLSMode.
    void Assign(TConnectionParams source)
    {
        source.CommandRetryCount = CommandRetryCount;
        source.TLSMode = TLSMode;
        *this = std::move(source);
    }

    int Timeout = 0;                            // for a byte, and for making a TCP connection
    bool ReconnectPort = false;                 // try three times to open a serial port
    int CommandRetryCount = 4;                  // sends of a frame that is refused with NAK; attempts to connect
    bool AdjustRITimeout = false;               // the pause allowed between serial bytes follows the command's time-out
    bool DoNotSendENQ = false;                  // poll only before the first command and after a failure
    int MaxCmdCount = 5;                        // answers with a wrong frame number
    int MaxAnsCount = 4;                        // reads of an acknowledgement or an answer
    int MaxENQCount = 4;                        // unanswered polls
    bool ENQSent = false;                       // kept by protocol 1: a poll has completed
    int NakCount = 0;                           // kept by protocol 1: all frames refused so far
    int ProtocolType = ProtocolTypes::Standard; // read only when a driver is created
    int BaudRate = 0;                           // an index into BaudRates
    int ComNumber = 0;
    std::wstring ComputerName;
    int TCPPort = 0;
    int BufferingType = 0;
    bool UseIPAddress = false;
    std::wstring IPAddress;
    int TCPConnectionTimeout = 0;
    int SyncTimeout = 0;       // the pause after a synchronisation of frame numbers
    bool UseTCP = false;       // set with the driver: its port is a TCP connection
    int PlainTransferMode = 0; // not 0: protocol 1 drops its handshake on a TCP connection
    int TLSMode = 0;           // not 0: the TCP connection runs over TLS
};

} // namespace tovex
