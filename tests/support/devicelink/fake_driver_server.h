// A remote driver server whose answers the test writes. It can be reached both ways: on a loopback port, and as the
// server's automation class in the apartment of the thread that makes it.
#pragma once

#include "platform/com.h"
#include "support/tcp_server.h"

#include <map>
#include <mutex>

namespace tovex::test
{

class FakeDriverServer
{
public:
    // It may change the arguments. What it raises as EOleSysError fails the call; an ESocketError drops the link.
    using Member = std::function<Variant(std::vector<Variant>& arguments)>;

    FakeDriverServer();
    ~FakeDriverServer();

    int Port() const { return FListener.Port(); }

    // A member that was given no answer returns 0.
    void Answer(const std::wstring& name, const Variant& result);
    void Handle(const std::wstring& name, Member member);

    // The calls since the last look: "ProtocolType=(1) OpenPort(5,6,100)".
    std::wstring TakeCalls();
    // Objects and connections that clients hold.
    int SessionCount() const { return FSessionCount; }

private:
    class Object;

    Variant Run(const std::wstring& name, bool writes, std::vector<Variant>& arguments);
    void Serve(TcpSocket& client, const std::stop_token& stop);

    std::mutex FMutex;
    std::map<std::wstring, Member> FMembers;
    std::vector<std::wstring> FCalls;
    std::atomic<int> FSessionCount = 0;
    ComApartment FApartment;
    DWORD FRegistration = 0;
    TcpServer FListener;
};

} // namespace tovex::test
