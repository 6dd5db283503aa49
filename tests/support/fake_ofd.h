// A fiscal data operator on a loopback port, which answers, stalls or lies as the test tells it.
#pragma once

#include "support/tcp_server.h"

#include <mutex>
#include <vector>

namespace tovex::test
{

// A 30-byte session header and the body. The header gives the body's true length unless another is named.
Bytes OfdMessage(ByteView body);
Bytes OfdMessage(ByteView body, int declaredLength);

class FakeOfd
{
public:
    enum class Then
    {
        Wait, // until the client hangs up
        HangUp,
    };

    // Until told otherwise it answers every message with a header and no body.
    FakeOfd();

    int Port() const { return FServer.Port(); }

    // These hold for the messages that follow.
    void Answer(ByteView body) { Send(OfdMessage(body)); }
    void Stall() { Send({}); }
    void LieAboutLength(ByteView body, int declaredLength) { Send(OfdMessage(body, declaredLength)); }
    void Send(Bytes reply, Then then = Then::Wait);

    // What has come in, oldest first. A message counts once its header and the body that it declares are there.
    std::vector<Bytes> Messages() const;
    // How many connections have ended, at either side's wish.
    int EndedConnections() const { return FEndedConnections; }

private:
    void Serve(TcpSocket& client, const std::stop_token& stop);

    mutable std::mutex FMutex;
    Bytes FReply = OfdMessage({});
    Then FThen = Then::Wait;
    std::vector<Bytes> FMessages;
    std::atomic<int> FEndedConnections = 0;
    TcpServer FServer;
};

} // namespace tovex::test
