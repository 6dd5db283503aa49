// A network pin-pad on a loopback port: numbered registers that the register protocol reads and writes, and a card
// operation that runs when its type is written.
#pragma once

#include "support/tcp_server.h"

#include <map>
#include <mutex>
#include <vector>

namespace tovex::test
{

class FakePinpad
{
public:
    // What the terminal was asked to do, with the register values as they were written.
    struct Operation
    {
        int Type = 0;
        Bytes Sum;
        Bytes Currency;
        Bytes RRN; // empty when none was written for it
    };

    FakePinpad();

    int Port() const { return FServer.Port(); }
    int ConnectionCount() const { return FServer.ConnectionCount(); }

    // For the operations that follow: the finish code in BCD, the RRN and the slip (lines split by CR), and how many
    // status polls an operation stays busy for.
    void Finish(Bytes finishCode) { Set(FFinishCode, std::move(finishCode)); }
    void Slip(std::wstring_view text);
    void BusyPolls(int count) { Set(FBusyPolls, count); }
    // As if an operation of someone else's were running now.
    void BusyNow(int polls) { Set(FBusyLeft, polls); }
    // The terminal's own description: its model name (in the single-byte code page) and protocol version (BCD).
    void Describe(std::wstring_view model, Bytes protocolVersion);
    // Every answer carries this result code, and nothing else happens.
    void Refuse(int resultCode) { Set(FResultCode, resultCode); }
    // The terminal closes its connection after answering each request that arrives after this call.
    void HangUpAfterEachAnswer() { Set(FHangUp, true); }
    // How many connections it has closed so far.
    int HangUps() const { return Get(FHangUps); }

    std::vector<Operation> Operations() const;
    // Each request's body, oldest first.
    std::vector<Bytes> Requests() const;

private:
    template <class Value>
    void Set(Value& field, Value value)
    {
        const std::scoped_lock lock(FMutex);
        field = std::move(value);
    }
    template <class Value>
    Value Get(const Value& field) const
    {
        const std::scoped_lock lock(FMutex);
        return field;
    }

    void Serve(TcpSocket& client, const std::stop_token& stop);
    Bytes Handle(ByteView body);

    mutable std::mutex FMutex;
    std::map<int, Bytes> FRegisters;
    std::vector<Operation> FOperations;
    std::vector<Bytes> FRequests;
    Bytes FFinishCode{0x00};
    Bytes FSlip{'S', 'L', 'I', 'P'}; // in the system's single-byte code page
    Bytes FRRN{0x12, 0x34, 0x56, 0x78, 0x90, 0x12};
    int FBusyPolls = 1;
    int FBusyLeft = 0;
    int FResultCode = 0;
    bool FHangUp = false;
    int FHangUps = 0;
    TcpServer FServer;
};

} // namespace tovex::test
