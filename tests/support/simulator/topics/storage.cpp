// The fiscal storage's status, the tags that the host sends it, and its reports from registration to closing.
#include "support/simulator/checkout.h"
#include "support/simulator/documents.h"
#include "support/simulator/printer.h"
#include "support/simulator/tlv.h"
#include "support/simulator/topics/topics.h"

namespace tovex::sim
{
namespace
{

// Serves the fiscal storage: its status and counters, the tags that the host adds to a draft, and
// the reports on registration, settlements and closing. The handlers share device.Storage, where
// Begun names the draft in progress and DraftTags gathers its tags. The handlers that form a
// report go through RequireReport first, so the shift must be closed and the draft must fit the
// report; they then answer with the number and sign of the document. CancelDraft abandons a draft,
// and Reset starts the storage afresh.
Octets Status(Device& device, Request&)
{
    const FiscalStorage& storage = device.Storage;
    const Moment latest = storage.Documents.empty() ? device.Clock.Now() : storage.Documents.back().Time;
    Octets answer = Octets().U8(static_cast<int>(storage.Phase)).U8(static_cast<int>(storage.Begun));
    answer.U8(!storage.DraftTags.empty()).U8(device.Shift.IsOpen).U8(storage.Warnings).Add(StorageTime(latest));
    return answer.Add(device.StorageCell(StorageField::StorageSerial)).U32(storage.Documents.size());
}

Octets SerialNumber(Device& device, Request&)
{
    return device.StorageCell(StorageField::StorageSerial);
}

Octets Expiry(Device& device, Request&)
{
    constexpr std::size_t MaxRegistrations = 30;
    const std::size_t used = device.Storage.Registrations.size();
    // Registrations left and used, which add up to 30: after two the answer holds 28 and 2.
    return StorageDate(device.Storage.Expiry).U8(MaxRegistrations - used).U8(used);
}

Octets Version(Device&, Request&)
{
    constexpr int DebugBuild = 0;
    return Octets().Field("fn sim 1.0", 16, ' ').U8(DebugBuild);
}

Octets Implementation(Device&, Request&)
{
    return Octets().Field("FN-SIM", 48, ' ');
}

Octets FreeMemory(Device& device, Request&)
{
    constexpr std::size_t ArchiveDocuments = 250'000;
    constexpr std::size_t OutboxKilobytes = 8192;
    // The room for documents shrinks with each one stored, while the outbox figure is constant.
    return Octets().U32(ArchiveDocuments - device.Storage.Documents.size()).U32(OutboxKilobytes).U8(0);
}

Octets DraftSize(Device& device, Request&)
{
    return Octets().U32(device.Storage.DraftTags.size()).U32(0);
}

Octets Reset(Device& device, Request&)
{
    // Assigning fresh values drops the documents, registrations and draft together. The shift goes
    // too, so that its number and receipts do not refer to documents that are gone. The settings
    // tables are left alone.
    device.Storage = {};
    device.Shift = {};
    return {};
}

Octets CancelDraft(Device& device, Request&)
{
    Require(device.Storage.Begun != Draft::None, Error::WrongStorageState);
    // A receipt in progress is cancelled along with the draft, or it would stay open with no draft
    // behind it.
    if (device.OpenReceipt)
        CancelReceipt(device);
    DiscardDraft(device);
    return {};
}

// Common to the three tag commands, which differ in where the tags come from and whether they go
// to the draft or to an item. New tags are added after those already there.
void Append(Octets& tags, OctetView sent)
{
    for (const Octets& tlv : SplitTlv(sent))
        tags.Add(tlv);
}

Octets DocumentTags(Device& device, Request& request)
{
    Append(device.Storage.DraftTags, request.Rest());
    return {};
}

Octets BufferedTags(Device& device, Request&)
{
    // Takes what LoadBlock put together earlier, for tags too long for one command. The buffer is
    // not emptied, so sending this twice adds the tags twice.
    Append(device.Storage.DraftTags, device.DataBuffers[FiscalDataBuffer]);
    return {};
}

Octets ItemTags(Device& device, Request& request)
{
    // These tags belong to a single item of the receipt and not to the document as a whole.
    Append(BoundItem(device).Tags, request.Rest());
    return {};
}

// The reports below are formed only between shifts.
void RequireReport(const Device& device, Draft report)
{
    Require(!device.Shift.IsOpen, Error::WrongMode);
    RequireDraft(device, report);
}

template <Draft Report>
Octets BeginReport(Device& device, Request&)
{
    RequireReport(device, Report);
    device.Storage.Begun = Report;
    return {};
}

template <bool IsFirst>
Octets RegistrationReport(Device& device, Request& request)
{
    RequireReport(device, Draft::Registration);
    // The first registration needs an empty list and a repeated one a list with entries, so
    // neither command can stand in for the other.
    Require(device.Storage.Registrations.empty() == IsFirst, Error::WrongStorageState);
    // The request holds the four values back to back without lengths. The present size of each
    // cell tells how many octets to take, so the order of this list is the order on the wire.
    for (const int field :
         {StorageField::Inn, StorageField::RegistrationNumber, StorageField::TaxSystems, StorageField::WorkMode})
        device.Tables.SetCell(device.Model.StorageTable, 1, field, request.Take(device.StorageCell(field).size()));
    // A repeated registration carries one more octet after the fields, which is why its command
    // takes 35 octets and the first takes 34. The cells are already written at this point.
    Register(device, request.Operator, IsFirst ? 0 : request.U8());
    return NumberAndSign(device);
}

Octets SettlementsReport(Device& device, Request& request)
{
    RequireReport(device, Draft::SettlementsReport);
    // The backlog is measured before the document is formed, so this report does not count itself.
    // The same figures go into the document, the printout and the answer.
    const std::size_t unsent = device.Storage.UnconfirmedCount();
    const FiscalDocument* first = device.Storage.FirstUnconfirmed();
    // Without an unconfirmed document, three zero octets take the place of the date and the answer
    // keeps its length.
    const Octets backlog = Octets().U32(unsent).Add(first ? StorageDate(first->Time) : Octets(3, 0));

    BeginDocument(device, "ОТЧЕТ О СОСТОЯНИИ РАСЧЕТОВ", request.Operator);
    Print(device, "НЕПЕРЕДАННЫХ ФД", std::to_string(unsent));
    FormDocument(device, DocumentType::SettlementsReport, request.Operator, NumberTlv(Tag::UnsentDocuments, unsent, 4),
                 backlog);
    EndDocument(device);
    return NumberAndSign(device) + backlog;
}

Octets ClosingReport(Device& device, Request& request)
{
    RequireReport(device, Draft::StorageClosing);
    BeginDocument(device, "ОТЧЕТ О ЗАКРЫТИИ ФН", request.Operator);
    FormDocument(device, DocumentType::StorageClosing, request.Operator, {}, Owner(device));
    EndDocument(device);
    // The phase changes last, once the closing document has been formed.
    device.Storage.Phase = StoragePhase::Closed;
    return NumberAndSign(device);
}

// Beginning a report needs no paper; forming one prints, so Forming adds it.
constexpr unsigned Beginning = Needs::Storage | Needs::Idle;
constexpr unsigned Forming = Beginning | Needs::Paper;

constexpr Command Commands[] = {
    {0xFF01, Access::Cashier, 0, Needs::Storage, Status},
    {0xFF02, Access::Cashier, 0, Needs::Storage, SerialNumber},
    {0xFF03, Access::Cashier, 0, Needs::Storage, Expiry},
    {0xFF04, Access::Cashier, 0, Needs::Storage, Version},
    {0xFF05, Access::Administrator, 1, Beginning, BeginReport<Draft::Registration>},
    {0xFF06, Access::Administrator, 34, Forming | Needs::Authorisation, RegistrationReport<true>},
    {0xFF07, Access::Administrator, 1, Beginning, Reset},
    {0xFF08, Access::Cashier, 0, Needs::Storage, CancelDraft},
    {0xFF0C, Access::Cashier, AtLeast(4), Needs::Storage, DocumentTags},
    {0xFF34, Access::Administrator, 35, Forming | Needs::Authorisation, RegistrationReport<false>},
    {0xFF37, Access::Cashier, 0, Beginning, BeginReport<Draft::SettlementsReport>},
    {0xFF38, Access::Cashier, 0, Forming, SettlementsReport},
    {0xFF3D, Access::Administrator, 0, Beginning, BeginReport<Draft::StorageClosing>},
    {0xFF3E, Access::Administrator, 0, Forming | Needs::Authorisation, ClosingReport},
    {0xFF4D, Access::Cashier, AtLeast(4), Needs::Storage, ItemTags},
    {0xFF63, Access::Cashier, 0, Needs::Storage, FreeMemory},
    {0xFF64, Access::Cashier, 0, Needs::Storage, BufferedTags},
    {0xFF74, Access::Cashier, 0, Needs::Storage, Implementation},
    {0xFF75, Access::Cashier, 0, Needs::Storage, DraftSize},
};

} // namespace

Topic StorageCommands()
{
    return Commands;
}

} // namespace tovex::sim
