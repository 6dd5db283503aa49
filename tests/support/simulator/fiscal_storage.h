// What the fiscal storage holds: its documents, its messages for the OFD and its marking-code checks.
#pragma once

#include "support/simulator/device_clock.h"

#include <deque>

namespace tovex::sim
{

enum class DocumentType : std::uint8_t
{
    Registration = 1,
    ShiftOpening = 2,
    Receipt = 3,
    ShiftClosing = 5,
    StorageClosing = 6,
    Reregistration = 11,
    SettlementsReport = 21,
    Correction = 31
};

struct FiscalDocument
{
    DocumentType Type;
    std::uint32_t Number;
    std::uint32_t Sign;
    Moment Time;
    // The whole document as a run of TLVs, those sent by the host among them; see tlv.h.
    Octets Tags;
    // What the archive tells of it after the time, number and sign.
    Octets Summary;
    // When the OFD's ticket arrived.
    std::optional<Moment> ConfirmedAt;
};

struct Registration
{
    std::uint32_t DocumentNumber;
    // The answer to FF09h.
    Octets Result;
};

enum class StoragePhase : std::uint8_t
{
    AwaitingRegistration = 0x01,
    Fiscal = 0x03,
    Closed = 0x07
};

// The document that the storage has begun, as its status names it.
enum class Draft : std::uint8_t
{
    None = 0x00,
    Registration = 0x01,
    ShiftOpening = 0x02,
    Receipt = 0x04,
    ShiftClosing = 0x08,
    StorageClosing = 0x10,
    Correction = 0x14,
    SettlementsReport = 0x17
};

struct OfdMailbox
{
    // The message being handed out; made of the first unconfirmed document when it is empty and asked for.
    Octets Outgoing;
    Octets Incoming;
    std::size_t IncomingSize = 0;
    // Every complete answer written back. Each confirms one document, whatever it says.
    std::vector<Octets> Answers;
    std::uint8_t BlockSize = 200;
};

struct MarkingChecks
{
    // What the next checks find: by default the storage and the server both approve.
    std::uint8_t LocalResult = 0x03;
    std::uint8_t ServerError = 0;
    // Empty when the server is not asked.
    std::optional<std::uint8_t> ServerStatus = 0x0F;

    // Checked, and neither accepted nor declined yet.
    std::optional<Octets> Undecided;
    std::vector<Octets> Accepted;
    // One for each receipt with marked items, until the host confirms that it has read it.
    std::deque<Octets> Notifications;
    std::uint32_t FirstNotificationNumber = 1;
    std::size_t NotificationOffset = 0;
    // The code last checked or bound, whose result the scanner is told.
    Octets LastCode;
    // The key of the scanner that shows the results, once agreed; the status for the scanner is signed with it.
    Octets ScannerKey;
};

struct FiscalStorage
{
    // Refuses a number that is not in the archive.
    const FiscalDocument& Document(std::uint32_t number) const;
    const FiscalDocument* FirstUnconfirmed() const;
    std::size_t UnconfirmedCount() const;

    StoragePhase Phase = StoragePhase::AwaitingRegistration;
    std::uint8_t Warnings = 0;
    Moment Expiry = MakeMoment(2036, 6, 30);
    Draft Begun = Draft::None;
    // The TLVs that the host has sent for the next document.
    Octets DraftTags;
    // Document N is at N - 1.
    std::vector<FiscalDocument> Documents;
    std::vector<Registration> Registrations;
    // The blocks of the document being read out.
    std::deque<Octets> Reading;
    OfdMailbox Ofd;
    MarkingChecks Marking;
};

} // namespace tovex::sim
