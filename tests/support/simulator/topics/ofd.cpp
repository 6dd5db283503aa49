// The fiscal storage's messages for the OFD, and the answers that confirm its documents.
#include "support/simulator/tlv.h"
#include "support/simulator/topics/topics.h"

#include <utility>

namespace tovex::sim
{
namespace
{

// A session header of 30 bytes, with the body's length at offset 24, and the document as one TLV.
Octets Message(const Device& device, const FiscalDocument& document)
{
    // The 8 bytes here and 16 from StorageCell put the body's length at offset 24; its 2 bytes and
    // the 4 of flagsAndCheck bring the header to 30.
    const Octets signatureAndVersions = "2A 08 41 0A | 81 A2 | 00 01"_hex;
    const Octets flagsAndCheck = "14 00 | 00 00"_hex;
    const Octets body = Tlv(static_cast<std::uint16_t>(document.Type), document.Tags);
    return signatureAndVersions + device.StorageCell(StorageField::StorageSerial).U16(body.size()) + flagsAndCheck +
           body;
}

Octets Outbox(Device& device, Request&)
{
    OfdMailbox& ofd = device.Storage.Ofd;
    // The message is built once and kept until Confirm clears it, so asking again between two
    // ReadBlock calls does not change the bytes being read. With nothing unconfirmed and no
    // message kept, the length answered is 0.
    if (const FiscalDocument* first = device.Storage.FirstUnconfirmed(); first && ofd.Outgoing.empty())
        ofd.Outgoing = Message(device, *first);
    return Octets().U16(ofd.Outgoing.size()).U8(ofd.BlockSize);
}

Octets ReadBlock(Device& device, Request& request)
{
    const OfdMailbox& ofd = device.Storage.Ofd;
    const std::size_t offset = request.U16();
    const std::size_t size = request.U8();
    // A read past the end is refused, not shortened: of 300 bytes in blocks of 128, the last read
    // is offset 256, size 44.
    Require(size <= ofd.BlockSize && offset + size <= ofd.Outgoing.size(), Error::BadParameters);
    return OctetView(ofd.Outgoing).subspan(offset, size);
}

Octets StartAnswer(Device& device, Request& request)
{
    OfdMailbox& ofd = device.Storage.Ofd;
    // Starting again drops whatever WriteBlock had gathered, so the next block must come at offset
    // 0.
    ofd.IncomingSize = request.U16();
    ofd.Incoming.clear();
    return {ofd.BlockSize};
}

void Confirm(Device& device)
{
    FiscalStorage& storage = device.Storage;
    storage.Ofd.Answers.push_back(std::exchange(storage.Ofd.Incoming, {}));
    storage.Ofd.IncomingSize = 0;
    // Clearing the message lets the next Outbox build one for the document after this.
    storage.Ofd.Outgoing.clear();
    // FirstUnconfirmed gives a pointer to const, so the write goes through Documents, where
    // document number 1 stands at index 0.
    if (const FiscalDocument* first = storage.FirstUnconfirmed())
        storage.Documents[first->Number - 1].ConfirmedAt = device.Clock.Now();
}

Octets WriteBlock(Device& device, Request& request)
{
    OfdMailbox& ofd = device.Storage.Ofd;
    const std::size_t offset = request.U16();
    const std::size_t size = request.U8();
    Require(size == request.Remaining() && size <= ofd.BlockSize, Error::BadParameters);
    // Blocks must arrive in order, without gaps or repeats, and may not exceed the size given to
    // StartAnswer. For 100 bytes, 60 at offset 0 and 40 at offset 60 are taken, and the second
    // confirms the document.
    Require(offset == ofd.Incoming.size() && offset + size <= ofd.IncomingSize, Error::BadParameters);
    if (ofd.Incoming.Add(request.Rest()).size() == ofd.IncomingSize)
        Confirm(device);
    return {};
}

Octets ExchangeStatus(Device& device, Request&)
{
    constexpr int MessageWaiting = 0x02;
    const FiscalStorage& storage = device.Storage;
    const FiscalDocument* first = storage.FirstUnconfirmed();
    // As long as the full answer below: 1 + 1 + 2 + 4 bytes and the 5 of the time.
    if (!first)
        return Octets(13, 0);
    Octets answer = Octets().U8(MessageWaiting).U8(!storage.Ofd.Outgoing.empty()).U16(storage.UnconfirmedCount());
    return answer.U32(first->Number).Add(StorageTime(first->Time));
}

Octets UnconfirmedCount(Device& device, Request&)
{
    return Octets().U16(device.Storage.UnconfirmedCount());
}

constexpr Command Commands[] = {
    {0xFF30, Access::Administrator, 0, Needs::Storage, Outbox},
    {0xFF31, Access::Administrator, 3, Needs::Storage, ReadBlock},
    {0xFF32, Access::Administrator, 2, Needs::Storage, StartAnswer},
    {0xFF33, Access::Administrator, AtLeast(4), Needs::Storage, WriteBlock},
    {0xFF39, Access::Cashier, 0, Needs::Storage, ExchangeStatus},
    {0xFF3F, Access::Cashier, 0, Needs::Storage, UnconfirmedCount},
};

} // namespace

Topic OfdCommands()
{
    return Commands;
}

} // namespace tovex::sim
