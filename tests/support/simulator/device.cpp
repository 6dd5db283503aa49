/*
 * Sets up a new device and works out the mode it reports from its held mode, storage, receipt and
 * shift, in that order of precedence.
 */
#include "support/simulator/device.h"

#include "support/simulator/documents.h"
#include "support/simulator/errors.h"

namespace tovex::sim
{

Device::Device(const Profile& profile) : Model(profile), Tables(profile)
{
    if (profile.Has(Capability::Authorisation))
        AuthKey = "00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF"_hex;
    if (!HasStorage() || !profile.Registered)
        return;
    Register(*this, SystemAdministratorRow);
    Storage.Documents.front().ConfirmedAt = Clock.Now();
    // Registration has printed and counted a report, so this wipe must follow it to leave a blank
    // tape.
    Tape.clear();
    LastDocument.clear();
    DocumentNumber = 0;
}

Mode Device::CurrentMode() const
{
    constexpr int CorrectionFlag = 0x80;
    if (HeldMode)
        return *HeldMode;
    if (!Storage.Reading.empty())
        return Mode::DataOutput;
    // Kind 2 gives 0x08 | 0x20 = 0x28, and 0xA8 for a correction.
    if (OpenReceipt)
        return Mode(static_cast<int>(Mode::Sale) | static_cast<int>(OpenReceipt->Kind) << 4 |
                    (OpenReceipt->IsCorrection ? CorrectionFlag : 0));
    if (!Shift.IsOpen)
        return Mode::ShiftClosed;
    // Exactly 24 hours already counts as expired.
    return Clock.Now() - Shift.OpenedAt >= std::chrono::hours(24) ? Mode::ShiftExpired : Mode::ShiftOpen;
}

void RequireIdle(const Device& device)
{
    Require(!device.OpenReceipt, Error::ReceiptOpen);
    Require(!device.HeldMode && device.Storage.Reading.empty(), Error::WrongMode);
}

void LeaveMode(Device& device, Mode mode)
{
    // An empty HeldMode equals no mode, so this refuses then too.
    Require(device.HeldMode == mode, Error::WrongMode);
    device.HeldMode.reset();
}

} // namespace tovex::sim
