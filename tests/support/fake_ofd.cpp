#include "support/fake_ofd.h"

#include "platform/code_page.h"
#include "platform/scope.h"

namespace tovex::test
{
namespace
{

constexpr std::size_t HeaderSize = 30;
constexpr std::size_t LengthOffset = 24;

} // namespace

Bytes OfdMessage(ByteView body)
{
    return OfdMessage(body, static_cast<int>(body.size()));
}

Bytes OfdMessage(ByteView body, int declaredLength)
{
    constexpr Byte signatureAndVersions[] = {0x2A, 0x08, 0x41, 0x0A, 0x81, 0xA2, 0x00, 0x01};
    constexpr std::string_view storageNumber = "9999078900000001";
    constexpr int flagsAndChecksum = 0;
    return ByteWriter()
        .WriteBytes(signatureAndVersions)
        .WriteBytes(AsBytes(storageNumber))
        .WriteWord(declaredLength)
        .WriteDWord(flagsAndChecksum)
        .WriteBytes(body)
        .Take();
}

FakeOfd::FakeOfd() : FServer([this](TcpSocket& client, const std::stop_token& stop) { Serve(client, stop); }) {}

void FakeOfd::Send(Bytes reply, Then then)
{
    const std::scoped_lock lock(FMutex);
    FReply = std::move(reply);
    FThen = then;
}

std::vector<Bytes> FakeOfd::Messages() const
{
    const std::scoped_lock lock(FMutex);
    return FMessages;
}

void FakeOfd::Serve(TcpSocket& client, const std::stop_token& stop)
{
    const ScopeExit ended([this] { ++FEndedConnections; });
    Bytes message = client.Read(HeaderSize, NoTimeout, stop);
    Append(message, client.Read(ByteReader(Slice(message, LengthOffset)).ReadWord(), NoTimeout, stop));

    std::unique_lock lock(FMutex);
    FMessages.push_back(std::move(message));
    const Bytes reply = FReply;
    const Then then = FThen;
    lock.unlock();

    client.Write(reply);
    if (then == Then::Wait)
        StaySilent(client, stop);
}

} // namespace tovex::test
