#include "support/fake_pinpad.h"

#include "platform/code_page.h"

namespace tovex::test
{
namespace
{

constexpr Byte ReadRequest = 0xF0;
constexpr Byte WriteRequest = 0xF1;
constexpr int ModelName = 1, ProtocolVersion = 2, OperationType = 3, OperationSum = 4, CurrencyCode = 5,
              OperationStatus = 7, FinishCode = 8, RRN = 9, SlipText = 10;

std::uint16_t Word(ByteView data, std::size_t at)
{
    return ByteReader(data.subspan(at)).ReadWord();
}

// The length of what follows it, the result code, the data.
Bytes Frame(int result, ByteView data)
{
    return ByteWriter().WriteWord(2 + data.size()).WriteWord(result).WriteBytes(data).Take();
}

} // namespace

FakePinpad::FakePinpad() : FServer([this](TcpSocket& client, const std::stop_token& stop) { Serve(client, stop); }) {}

void FakePinpad::Slip(std::wstring_view text)
{
    Set(FSlip, ToAnsi(text));
}

void FakePinpad::Describe(std::wstring_view model, Bytes protocolVersion)
{
    const std::scoped_lock lock(FMutex);
    FRegisters[ModelName] = ToAnsi(model);
    FRegisters[ProtocolVersion] = std::move(protocolVersion);
}

std::vector<FakePinpad::Operation> FakePinpad::Operations() const
{
    const std::scoped_lock lock(FMutex);
    return FOperations;
}

std::vector<Bytes> FakePinpad::Requests() const
{
    const std::scoped_lock lock(FMutex);
    return FRequests;
}

void FakePinpad::Serve(TcpSocket& client, const std::stop_token& stop)
{
    for (bool hangUp = false; !hangUp;)
    {
        const Bytes length = client.Read(2, NoTimeout, stop);
        const Bytes body = client.Read(Word(length, 0), Patience, stop);
        // Read before the answer goes: once it is out, the host may already have asked for hang-ups, which are meant
        // for later answers.
        hangUp = Get(FHangUp);
        client.Write(Handle(body));
    }
    {
        // Closed before it is counted, so that a client that sees the count finds the connection ended.
        const TcpSocket closing = std::move(client);
    }
    const std::scoped_lock lock(FMutex);
    ++FHangUps;
}

Bytes FakePinpad::Handle(ByteView body)
{
    const std::scoped_lock lock(FMutex);
    FRequests.emplace_back(body.begin(), body.end());
    if (FResultCode != 0)
        return Frame(FResultCode, {});
    const int number = Word(body, 1);
    if (body[0] == WriteRequest)
    {
        const Bytes value(body.begin() + 3, body.end());
        if (number == OperationType)
        {
            FOperations.push_back({value.empty() ? 0 : value[0], FRegisters[OperationSum], FRegisters[CurrencyCode],
                                   FRegisters.contains(RRN) ? FRegisters[RRN] : Bytes()});
            FRegisters.erase(RRN);
            FBusyLeft = FBusyPolls;
        }
        else
            FRegisters[number] = value;
        return Frame(0, {});
    }
    if (body[0] != ReadRequest)
        return Frame(0x3003, {});
    switch (number)
    {
    case OperationStatus:
        if (FBusyLeft > 0)
        {
            --FBusyLeft;
            return Frame(0, Bytes{1});
        }
        return Frame(0, {});
    case FinishCode:
        return Frame(0, FFinishCode);
    case RRN:
        return Frame(0, FRRN);
    case SlipText:
        return Frame(0, FSlip);
    default:
        return Frame(0, FRegisters[number]);
    }
}

} // namespace tovex::test
