// Checking marking codes, binding them to items, and the notifications of their sale.
#include "support/simulator/checkout.h"
#include "support/simulator/topics/topics.h"

#include <algorithm>

namespace tovex::sim
{
namespace
{

// Follows a marking code from its check to its sale, with the state in device.Storage.Marking.
// Check leaves a code undecided, Decide accepts or drops it, and Bind attaches a code to an item,
// adding a check result unless the code was accepted earlier. Notifications form a queue:
// BeginNotifications rewinds, NotificationBlock reads the front one in pieces, and
// ConfirmNotification removes it. The scanner commands report on the last code and store the key.
Octets CheckResult(const MarkingChecks& marking)
{
    constexpr std::uint8_t NoLocalError = 0, CodeWithShortSignature = 3;
    // Two bytes, error then status, or none when there is no server status; the length byte in the
    // answer, 2 or 0, tells which.
    const Octets server = marking.ServerStatus ? Octets{marking.ServerError, *marking.ServerStatus} : Octets();
    return Octets{marking.LocalResult, NoLocalError, CodeWithShortSignature}.U8(server.size()).Add(server);
}

Octets Check(Device& device, Request& request)
{
    const OctetView head = request.Take(4);
    // Bytes 2 and 3 of the head give the lengths of the code and of the tags after it. With 31 and
    // 0, exactly 31 bytes must follow.
    const std::size_t codeSize = head[2];
    const std::size_t tagsSize = head[3];
    Require(codeSize > 0 && request.Remaining() == codeSize + tagsSize, Error::BadParameters);
    Require(device.Model.Format == Ffd::V12, Error::MarkingForbidden);
    // Overwrites a code still awaiting its decision, which is then no longer available to Decide.
    device.Storage.Marking.Undecided = request.Take(codeSize);
    // A separate copy, because Decide resets Undecided while ScannerStatus still needs the code
    // afterwards.
    device.Storage.Marking.LastCode = *device.Storage.Marking.Undecided;
    return CheckResult(device.Storage.Marking);
}

Octets Decide(Device& device, Request& request)
{
    constexpr int Accept = 1, ClearAll = 2;
    MarkingChecks& marking = device.Storage.Marking;
    const int decision = request.U8();
    Require(decision <= ClearAll, Error::BadParameters);
    // Clearing works without a code under check; 0 and 1 need one. This also guards the
    // dereference below.
    Require(decision == ClearAll || marking.Undecided, Error::MarkingOutOfOrder);
    if (decision == Accept)
        marking.Accepted.push_back(*marking.Undecided);
    if (decision == ClearAll)
        marking.Accepted.clear();
    // Done for all three decisions, so the next accept or reject needs a new Check.
    marking.Undecided.reset();
    return decision == Accept ? Octets{marking.ServerStatus.value_or(0)} : Octets();
}

// The code follows its length, or waits in the data buffer. One that was not checked before is checked now.
Octets Bind(Device& device, Request& request)
{
    constexpr std::size_t Ean8Size = 8, Ean13Size = 13;
    MarkingChecks& marking = device.Storage.Marking;
    const std::size_t size = request.U8();
    // Either way source is a separate object, so taking the code from it does not advance request.
    // The choice rests on whether data follows the length byte.
    Request source = request.Remaining() > 0 ? request : Request(device.DataBuffers[FiscalDataBuffer]);
    const Octets code = source.Take(size);
    marking.LastCode = code;
    BoundItem(device).MarkingCode = code;

    // The kind is told by length alone: 8 or 13 bytes count as an EAN, which gets no check result.
    if (size == Ean8Size || size == Ean13Size)
        return Octets().Text("E").U8(size).U8(0xFF);
    const Octets type = Octets().Text("DM").U8(0);
    // Looks among accepted codes, so one that was checked but rejected counts as unchecked here.
    const bool wasChecked = std::ranges::find(marking.Accepted, code) != marking.Accepted.end();
    return wasChecked || device.Model.Format != Ffd::V12 ? type : type + CheckResult(marking);
}

Octets NotificationStatus(Device& device, Request&)
{
    const MarkingChecks& marking = device.Storage.Marking;
    // An empty queue is answered with zeros rather than an error.
    if (marking.Notifications.empty())
        return Octets(13, 0);
    Octets answer = Octets().U8(0).U16(marking.Notifications.size()).U32(marking.FirstNotificationNumber);
    return answer.Add(StorageTime(device.Clock.Now())).U8(0);
}

Octets WorkStatus(Device& device, Request&)
{
    constexpr int NothingUnderCheck = 1, AwaitingDecision = 4, AllCommandsAllowed = 0xFF;
    const MarkingChecks& marking = device.Storage.Marking;
    // The first byte is 4 between Check and Decide and 1 otherwise.
    Octets answer = Octets().U8(marking.Undecided ? AwaitingDecision : NothingUnderCheck).U8(0).U8(AllCommandsAllowed);
    return answer.U8(marking.Accepted.size()).U8(0).U8(0).U16(marking.Notifications.size());
}

Octets BeginNotifications(Device& device, Request&)
{
    MarkingChecks& marking = device.Storage.Marking;
    // Lets a reader that broke off midway start the front notification again.
    marking.NotificationOffset = 0;
    if (marking.Notifications.empty())
        return Octets(8, 0);
    Octets answer = Octets().U16(marking.Notifications.size()).U32(marking.FirstNotificationNumber);
    return answer.U16(marking.Notifications.front().size());
}

Octets NotificationBlock(Device& device, Request&)
{
    constexpr std::size_t MaxBlockSize = 128;
    MarkingChecks& marking = device.Storage.Marking;
    Require(!marking.Notifications.empty(), Error::NoSuchData);
    const OctetView notification = marking.Notifications.front();
    const std::size_t offset = marking.NotificationOffset;
    // A 300-byte notification goes out as 128, 128 and 44 bytes; after that the blocks are empty,
    // with offset 300. The subtraction cannot wrap, because the offset grows by what was sent and
    // returns to 0 when the front changes.
    const std::size_t size = std::min(notification.size() - offset, MaxBlockSize);
    marking.NotificationOffset += size;
    Octets answer = Octets().U32(marking.FirstNotificationNumber).U16(notification.size()).U16(offset).U16(size);
    return answer.Add(notification.subspan(offset, size));
}

Octets ConfirmNotification(Device& device, Request& request)
{
    MarkingChecks& marking = device.Storage.Marking;
    // The number must be that of the front notification, so they are confirmed strictly in order.
    // With an empty queue it is not even read.
    Require(!marking.Notifications.empty() && request.U32() == marking.FirstNotificationNumber, Error::NoSuchData);
    marking.Notifications.pop_front();
    // Moves together with the pop, so that the number keeps matching the new front.
    ++marking.FirstNotificationNumber;
    marking.NotificationOffset = 0;
    return {};
}

// The result of the last check as the scanner shows it: the result byte, the code cut or padded, the key's first
// byte as a stand-in for the signature.
Octets ScannerStatus(Device& device, Request&)
{
    constexpr std::size_t StatusSize = 49, CodePart = StatusSize - 2;
    const MarkingChecks& marking = device.Storage.Marking;
    Require(!marking.LastCode.empty(), Error::NoSuchData);
    Octets code = marking.LastCode;
    // Resizes a copy, leaving LastCode whole. The 49 bytes are 1 + 47 + 1, so a 31-byte code gets
    // 16 zeros and a longer one than 47 is cut.
    code.resize(CodePart, 0);
    return Octets{marking.LocalResult}.Add(code).U8(marking.ScannerKey.empty() ? 0 : marking.ScannerKey[0]);
}

Octets AgreeScannerKey(Device& device, Request& request)
{
    constexpr std::size_t KeySize = 16;
    // The table admits this command with no data, so the minimum of 16 bytes is enforced here; a
    // longer key is kept whole.
    Require(request.Remaining() >= KeySize, Error::BadParameters);
    device.Storage.Marking.ScannerKey = request.Take(request.Remaining());
    // The register prepares the data of the code that the scanner reads to agree, in the barcode buffer, where DEh
    // prints it from; here the data are the key itself.
    constexpr int BarcodeBuffer = 0;
    device.DataBuffers[BarcodeBuffer] = device.Storage.Marking.ScannerKey;
    return Octets().U8(device.Storage.Marking.ScannerKey.size());
}

Octets VolumeAccountingSupport(Device& device, Request&)
{
    return Octets().U8(device.Model.Format == Ffd::V12);
}

// ScannerStatus and VolumeAccountingSupport are sent 4 bytes that their handlers do not read, and
// ConfirmNotification reads the first 4 of its 6.
constexpr Command Commands[] = {
    {0xFE0B, Access::Open, 4, Needs::Storage, ScannerStatus},
    {0xFE0C, Access::Open, AtLeast(0), Needs::Storage, AgreeScannerKey},
    {0xFE0F, Access::Open, 4, Needs::Storage, VolumeAccountingSupport},
    {0xFF61, Access::Cashier, AtLeast(4), Needs::Storage, Check},
    {0xFF67, Access::Cashier, AtLeast(1), Needs::Storage, Bind},
    {0xFF68, Access::Cashier, 0, Needs::Storage, NotificationStatus},
    {0xFF69, Access::Cashier, 1, Needs::Storage, Decide},
    {0xFF70, Access::Cashier, 0, Needs::Storage, WorkStatus},
    {0xFF71, Access::Cashier, 0, Needs::Storage, BeginNotifications},
    {0xFF72, Access::Cashier, 0, Needs::Storage, NotificationBlock},
    {0xFF73, Access::Cashier, 6, Needs::Storage, ConfirmNotification},
};

} // namespace

Topic MarkingCommands()
{
    return Commands;
}

} // namespace tovex::sim
