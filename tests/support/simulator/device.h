// Everything a simulated cash register remembers, as plain data that commands change and tests inspect.
#pragma once

#include "support/simulator/device_clock.h"
#include "support/simulator/profile.h"
#include "support/simulator/tables.h"

#include <any>
#include <typeindex>

namespace tovex::sim
{

/// The mode byte of the status answers.
enum class Mode : std::uint8_t
{
    DataOutput = 1,
    ShiftOpen = 2,
    ShiftExpired = 3,
    ShiftClosed = 4,
    AwaitingDate = 6,
    Sale = 0x08,
    TestRun = 10,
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

struct WorkShift
{
    bool IsOpen = false;
    /// Of the open shift, or of the last one.
    std::uint16_t Number = 0;
    Moment OpenedAt = {};
    std::uint16_t ReceiptCount = 0;
};

struct Device
{
    explicit Device(const Profile& profile);

    Mode CurrentMode() const;

    /// State that only one topic cares about, declared with that topic and created on first use.
    template <class T>
    T& Part()
    {
        return std::any_cast<T&>(Parts.try_emplace(typeid(T), std::in_place_type<T>).first->second);
    }

    Profile Model;
    DeviceClock Clock;
    TableSet Tables;
    /// A mode that overrides the one of the shift and the receipt for as long as it is set.
    std::optional<Mode> HeldMode;
    Submode Paper = Submode::Ready;
    /// So many more status requests find the printer at work.
    int BusyPolls = 0;
    bool PointPosition = true;
    bool DrawerOpen = false;
    int Beeps = 0;
    /// Counts printed documents, fiscal or not.
    std::uint16_t DocumentNumber = 0;
    WorkShift Shift;
    /// The printed lines, in UTF-8.
    std::vector<std::string> Tape;
    std::map<std::type_index, std::any> Parts;
};

} // namespace tovex::sim
