// Everything a simulated cash register remembers, as plain data that commands change and tests inspect.
#pragma once

#include "support/simulator/device_clock.h"
#include "support/simulator/fiscal_storage.h"
#include "support/simulator/profile.h"
#include "support/simulator/receipt.h"
#include "support/simulator/tables.h"

#include <any>
#include <typeindex>

namespace tovex::sim
{

// The mode byte of the status answers.
enum class Mode : std::uint8_t
{
    DataOutput = 1,
    ShiftOpen = 2,
    ShiftExpired = 3,
    ShiftClosed = 4,
    AwaitingDate = 6,
    Sale = 0x08,
    TestRun = 10,
    // The printing modes last while `BusyPolls` counts down.
    PrintingFullReport = 11,
    PrintingEklzReport = 12,
    PrintingSlip = 14,
    Purchase = 0x18,
    SaleReturn = 0x28,
    PurchaseReturn = 0x38,
    Nonfiscal = 0x48
};

enum class Submode : std::uint8_t
{
    Ready = 0,
    NoPaper = 1,
    PaperRanOut = 2,
    AwaitingContinue = 3,
    PrintingReport = 4,
    Printing = 5
};

// The data buffer from which the fiscal storage takes tags and marking codes too long for a command.
constexpr int FiscalDataBuffer = 1;

struct CashMoves
{
    int Count = 0;
    Money Sum = 0;
};

// What no daily report clears, for one kind of receipt.
struct KindTotals
{
    int Count = 0;
    Payments Paid = {};
    Money Corrections = 0;
};

struct WorkShift
{
    bool IsOpen = false;
    // Of the open shift, or of the last one.
    std::uint16_t Number = 0;
    Moment OpenedAt = {};
    // The closed ones, in order.
    std::vector<Receipt> Receipts;
    int CancelledReceipts = 0;
    CashMoves PaidIn;
    CashMoves PaidOut;
};

struct Device
{
    // The shift is closed and the tape is blank. A registered storage holds document 1, which the OFD has confirmed.
    explicit Device(const Profile& profile);

    Mode CurrentMode() const;
    bool HasStorage() const { return Model.Has(Capability::FiscalStorage); }
    bool HasPaper() const { return Paper != Submode::NoPaper && Paper != Submode::PaperRanOut; }
    // A `StorageField` of the fiscal-storage table.
    Octets StorageCell(int field) const { return Tables.Cell(Model.StorageTable, 1, field); }
    std::string StorageText(int field) const { return ToText(StorageCell(field)); }

    // State that only one topic cares about, declared with that topic and created on first use.
    template <class T>
    T& Part()
    {
        return std::any_cast<T&>(Parts.try_emplace(typeid(T), std::in_place_type<T>).first->second);
    }

    Profile Model;
    DeviceClock Clock;
    TableSet Tables;
    // A mode that overrides the one of the shift and the receipt for as long as it is set.
    std::optional<Mode> HeldMode;
    Submode Paper = Submode::Ready;
    // So many more status requests find the printer at work.
    int BusyPolls = 0;
    bool PointPosition = true;
    bool DrawerOpen = false;
    int Beeps = 0;
    // Counts printed documents, fiscal or not.
    std::uint16_t DocumentNumber = 0;
    WorkShift Shift;
    std::optional<Receipt> OpenReceipt;
    // A Brunvel model is sent an item's tags and marking code before the item.
    Item NextItem;
    Money Cash = 0;
    // By `ReceiptKind`.
    std::array<KindTotals, 4> GrandTotals;
    FiscalStorage Storage;
    // What command DDh has loaded, by block type.
    std::map<int, Octets> DataBuffers;
    // 00 11 22 ... FF on a model that demands authorisation, else empty.
    Octets AuthKey;
    // The printed lines, in UTF-8.
    std::vector<std::string> Tape;
    std::vector<std::string> CurrentDocument;
    std::vector<std::string> LastDocument;
    std::map<std::type_index, std::any> Parts;
};

// Refuses while a document is open or a special mode holds.
void RequireIdle(const Device& device);
// Ends a held mode; refuses when the device is in another.
void LeaveMode(Device& device, Mode mode);

} // namespace tovex::sim
