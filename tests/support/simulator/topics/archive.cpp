// Reading documents, registrations and tickets back from the fiscal storage.
#include "support/simulator/tlv.h"
#include "support/simulator/topics/topics.h"

namespace tovex::sim
{
namespace
{

// Registrations are numbered from 1. An empty list is checked first, so that LatestRegistration,
// which then passes 0, is refused with WrongStorageState and not with NoSuchData.
const Registration& RegistrationAt(const Device& device, std::size_t number)
{
    const std::vector<Registration>& registrations = device.Storage.Registrations;
    Require(!registrations.empty(), Error::WrongStorageState);
    Require(number >= 1 && number <= registrations.size(), Error::NoSuchData);
    return registrations[number - 1];
}

// A block is one top-level TLV, or as much of a long one as fits in a frame.
void StartReading(FiscalStorage& storage, const FiscalDocument& document)
{
    constexpr std::size_t MaxBlockSize = 240;
    // Blocks left from an earlier reading are dropped, so only one document can be read at a time.
    storage.Reading.clear();
    // A TLV of 500 bytes, header included, becomes blocks of 240, 240 and 20 bytes. Short TLVs are
    // not put together.
    for (const OctetView tlv : SplitTlv(document.Tags))
        for (std::size_t at = 0; at < tlv.size(); at += MaxBlockSize)
            storage.Reading.emplace_back(tlv.subspan(at, std::min(tlv.size() - at, MaxBlockSize)));
}

Octets LatestRegistration(Device& device, Request&)
{
    return RegistrationAt(device, device.Storage.Registrations.size()).Result;
}

Octets NumberedRegistration(Device& device, Request& request)
{
    return RegistrationAt(device, request.U8()).Result;
}

Octets RegistrationTag(Device& device, Request& request)
{
    constexpr std::uint16_t AllTags = 0xFFFF;
    // The request is read in order, so the registration number has to be taken before the tag.
    const FiscalDocument& report = device.Storage.Document(RegistrationAt(device, request.U8()).DocumentNumber);
    const std::uint16_t tag = request.U16();
    if (tag == AllTags)
    {
        // This answer has no data of its own; the report's tags are then fetched with NextBlock.
        StartReading(device.Storage, report);
        return {};
    }
    const std::optional<Octets> value = FindTag(report.Tags, tag);
    Require(value.has_value(), Error::NoSuchData);
    return Tlv(tag, *value);
}

Octets Summary(Device& device, Request& request)
{
    const FiscalDocument& document = device.Storage.Document(request.U32());
    // The second byte is 1 once the document has been confirmed and 0 until then.
    Octets answer = Octets().U8(static_cast<int>(document.Type)).U8(document.ConfirmedAt.has_value());
    return answer.Add(StorageTime(document.Time)).U32(document.Number).U32(document.Sign).Add(document.Summary);
}

Octets RequestDocument(Device& device, Request& request)
{
    const FiscalDocument& document = device.Storage.Document(request.U32());
    StartReading(device.Storage, document);
    // The size is that of all the tags. The blocks add up to exactly this, so a reader can tell
    // when it has everything.
    return Octets().U16(static_cast<int>(document.Type)).U16(document.Tags.size());
}

Octets NextBlock(Device& device, Request&)
{
    std::deque<Octets>& blocks = device.Storage.Reading;
    // Each block is handed out once, and this refusal also marks the end of a document.
    Require(!blocks.empty(), Error::NoSuchData);
    Octets block = std::move(blocks.front());
    blocks.pop_front();
    return block;
}

Octets Ticket(Device& device, Request& request)
{
    const FiscalDocument& document = device.Storage.Document(request.U32());
    Require(document.ConfirmedAt.has_value(), Error::NoSuchData);
    // Derived from the document's own sign, so asking again gives the same bytes.
    const Octets operatorSign = Octets().Text("OFD-SIGNATURE-").U32(document.Sign);
    return StorageTime(*document.ConfirmedAt).Add(operatorSign).U32(document.Number);
}

// The third value matches the number of bytes the handler takes from its request: 3 for the U8 and
// U16 of RegistrationTag, 4 for a U32, 0 where nothing is read. Change a handler's parameters and
// its row together.
constexpr Command Commands[] = {
    {0xFF09, Access::Cashier, 0, Needs::Storage, LatestRegistration},
    {0xFF0A, Access::Cashier, 4, Needs::Storage, Summary},
    {0xFF0E, Access::Cashier, 3, Needs::Storage, RegistrationTag},
    {0xFF3A, Access::Cashier, 4, Needs::Storage, RequestDocument},
    {0xFF3B, Access::Cashier, 0, Needs::Storage, NextBlock},
    {0xFF3C, Access::Cashier, 4, Needs::Storage, Ticket},
    {0xFF4C, Access::Cashier, 1, Needs::Storage, NumberedRegistration},
};

} // namespace

Topic ArchiveCommands()
{
    return Commands;
}

} // namespace tovex::sim
